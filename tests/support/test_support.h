#pragma once
// What most tests need: a fresh installation folder, the program-wide values as the start-up
// sets them, and the doubles of every platform seam.
#include "platform/testing/fakes.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

// Prints QStrings readably in failure messages.
std::string show(const QString &s);

QByteArray readBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The temporary installation folder.
    QString installDir() const { return m_dir->path(); }
    platform::fakes::FakeEnvironment &env() { return *m_env; }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<platform::fakes::FakeEnvironment> m_env;
};

} // namespace testsupport

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE
