#pragma once
// LoadTemplate: the one way a template text becomes the workspace's current template. It checks
// the header, refuses templates that need a newer program, fills the user's shop data into
// catalogue templates, stores the text, has the page built, and applies the template's
// restriction to one shop edition. The window it works on is reached through LoaderHost.
#include "platform/error.h"
#include "workspace/template/model.h"

#include <QString>

namespace workspace {

// The custom-area kinds whose copy buttons the edition restriction hides.
enum class CustomArea { Right, Left, W950 };

// What the loader needs of the workspace window.
class LoaderHost {
public:
    virtual ~LoaderHost() = default;
    // Builds and shows the page of the template text; a failure is thrown.
    virtual void buildPage(const QString &tpl) = 0;
    // Reports a failed page build as every failed build is reported.
    virtual void reportBuildFailure(const platform::VbError &error) = 0;
    // The shop-edition panel (picWPVer) and its second option (optWPVer(1)).
    virtual void setEditionPanelVisible(bool visible) = 0;
    virtual bool editionOption1Selected() const = 0;
    // The upper row bound of a custom area's position table (fails when it has none) and the
    // hiding of copy button i of that kind (fails when the button does not exist).
    virtual qsizetype customAreaUpperRow(CustomArea area) const = 0;
    virtual void hideCustomCopyButton(CustomArea area, qsizetype i) = 0;
    // The busy panel (picLoading).
    virtual void hideBusyPanel() = 0;
    // A modal message box with the information icon, an OK button and the title "提示".
    virtual void message(const QString &text) = 0;
};

// The texts of the loader.
QString openFailedMessage();    // "打开文件失败！"
QString versionTooOldMessage(); // the program is older than the template
QString editionOnlyMessage();   // the template supports only one shop edition
// The open command's message for a template file that does not read whole.
QString damagedFileMessage(const QString &path);

// Raised when a template text or file does not read whole: the text is not loaded and nothing
// of the workspace has changed. fault() says what does not read (for logs and tests).
class TemplateDamaged : public platform::VbError {
public:
    explicit TemplateDamaged(const QString &fault);
    const QString &fault() const noexcept { return m_fault; }

private:
    QString m_fault;
};

// The deciphered text of a template file, "" when the file is missing or empty. An enciphered
// text takes two bytes per character, so a file of an odd number of bytes has lost or gained
// bytes: it raises TemplateDamaged.
QString ReadTemplateFile(const QString &path);

// Loads the template text into the model, without the byte-order marks a file may hold in front.
// A text without a header block shows openFailedMessage() and returns false; a template needing
// a newer program hides the busy panel, shows versionTooOldMessage() and returns false; a
// malformed header (fewer than nine lines, line 0 or 1 too short, a version that is not a
// number, markers out of order) throws the VbError the calling command handles; a text that
// does not read whole (TemplateDamage) throws TemplateDamaged before the host is asked anything.
// In all these cases nothing of the model changes.
// Returns true once the template is loaded (a failed page build is reported through the host
// and does not undo the load).
bool LoadTemplate(WorkspaceModel &model, LoaderHost &host, const QString &text);

} // namespace workspace
