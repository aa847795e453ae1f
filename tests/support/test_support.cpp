#include "tests/support/test_support.h"

#include "core/globals.h"
#include "core/paths.h"
#include "platform/gui/form.h"

#include <QFile>

namespace testsupport {

std::string show(const QString &s) { return s.toStdString(); }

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
