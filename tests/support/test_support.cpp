#include "tests/support/test_support.h"

#include "core/globals.h"
#include "core/paths.h"
#include "platform/error.h"
#include "platform/gui/form.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QRandomGenerator>

namespace testsupport {

std::string show(const QString &s) { return s.toStdString(); }

void saveShot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("KESTRUNE_SHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    f.write(bytes);
}

int errorOf(const std::function<void()> &f, QString *text)
{
    try {
        f();
    } catch (const platform::VbError &e) {
        if (text)
            *text = e.description();
        return e.number();
    }
    return 0;
}

StrArray table(std::initializer_list<QStringList> rows)
{
    StrArray t = StrArray::table(qsizetype(rows.size()), rows.begin()->size());
    qsizetype r = 0;
    for (const QStringList &row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c)
            t(r, c) = row[c];
        ++r;
    }
    return t;
}

QByteArray randomBytes(qsizetype n, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray b(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(gen.bounded(256));
    return b;
}

void AppTest::SetUp()
{
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    core::paths::setInstallDir(m_dir->path());
    core::resetGlobals();
    core::setStartupValues();
    m_env = std::make_unique<platform::fakes::FakeEnvironment>();
}

void AppTest::TearDown()
{
    platform::FormBase::setModalHandler({});
    platform::flushUnloadedForms();
    m_env.reset();
    core::resetGlobals();
    core::paths::setInstallDir(QString());
    m_dir.reset();
}

} // namespace testsupport
