/*
 * Replaces the page-parser library with a downloaded version. The file is fetched from an address
 * built from the version and checked by loading it and asking its factory for jm01's class. It is
 * then renamed over the library file, and the version is recorded. A VbError on the way becomes
 * false.
 */
#include "shop_import/update.h"

#include "core/download.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/utilities.h"
#include "core/webservice.h"
#include "page_parser/com_abi.h"
#include "page_parser/jm01_interface.h"
#include "platform/com.h"
#include "platform/error.h"

#include <QFile>

#include <cstdio>
#include <dlfcn.h>

namespace shop_import {

QString parserDownloadAddress(const QString &version)
{
    return QStringLiteral("http://") + QString::fromUtf16(core::kDefaultAccountHost) + gstrDomain
        + QStringLiteral("/dudav/dozez") + version + QStringLiteral(".gif");
}

QString updateFailedMessage()
{
    return QStringLiteral("导入淘宝数据模块加载失败！请您退出本软件重新登录后再试...");
}

bool answersParserClass(const QString &path)
{
    // RTLD_NOW resolves every symbol while loading, so a file with unresolved symbols fails here.
    // The handle is closed on every path once it opened.
    void *h = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!h)
        return false;
    bool ok = false;
    const auto get = reinterpret_cast<com::GetClassObjectFn>(::dlsym(h, com::kGetClassObjectName));
    if (get && ::dlsym(h, com::kCanUnloadNowName)) {
        void *factory = nullptr;
        // Only the factory's existence is tested, so it is released at once.
        if (!com::failed(get(&lumeth::CLSID_jm01, &com::IID_IClassFactory, &factory)) && factory) {
            static_cast<com::IClassFactory *>(factory)->Release();
            ok = true;
        }
    }
    ::dlclose(h);
    return ok;
}

bool UpdateParserLibrary(const QString &version)
{
    try {
        const QString download = core::paths::parserDownloadFile();
        if (!core::DownloadUrlToFile(parserDownloadAddress(version), download))
            return false;
        if (!answersParserClass(download)) {
            QFile::remove(download);
            return false;
        }
        platform::com::freeUnusedLibraries();
        // The rename puts the new file in place whole; a copy still loaded keeps its old file.
        if (std::rename(QFile::encodeName(download).constData(),
                        QFile::encodeName(core::paths::parserLibraryFile()).constData())
            != 0)
            return false;
        QString wanted = version;
        // Every CR LF pair is dropped before the version is recorded, so "12\r\n" is written as
        // "12". The download address above used the version unchanged.
        wanted.remove(QStringLiteral("\r\n"));
        return core::WriteTextFile(core::paths::parserVersionFile(), wanted);
    } catch (const platform::VbError &) {
        return false;
    }
}

} // namespace shop_import
