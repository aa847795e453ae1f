// Lumeth as the program meets it: registered in a temporary class registry, created by its
// class identifier through the component layer, called through its interface.
#include "page_parser/jm01_interface.h"
#include "page_parser/readers.h"
#include "page_parser_support.h"
#include "platform/com.h"
#include "tests/support/waits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace pptest;
namespace pc = platform::com;
using lumeth::_jm01;
using lumeth::CLSID_jm01;
using lumeth::IID__jm01;

namespace {

std::string realPath(const std::string &p) { return QFileInfo(QString::fromStdString(p)).canonicalFilePath().toStdString(); }

std::string readFile(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The library's can-unload answer, asked of the copy the process has loaded (nothing when it
// is not loaded).
std::optional<::com::HRESULT> canUnloadNow(const std::string &path)
{
    void *h = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!h)
        return std::nullopt;
    auto fn = reinterpret_cast<::com::CanUnloadNowFn>(dlsym(h, ::com::kCanUnloadNowName));
    const auto hr = fn();
    dlclose(h);
    return hr;
}

bool processMapsDeletedFile(const std::string &folder)
{
    const std::string maps = readFile("/proc/self/maps");
    std::istringstream in(maps);
    std::string line;
    while (std::getline(in, line))
        if (line.find(folder) != std::string::npos && line.find("(deleted)") != std::string::npos)
            return true;
    return false;
}

class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_registry = m_dir.filePath(QStringLiteral("reg/classes.reg")).toStdString();
        pc::setRegistryPath(m_registry);
    }
    void TearDown() override
    {
        pc::freeUnusedLibraries();
        pc::setRegistryPath("");
    }

    void expectNotRegistered()
    {
        try {
            pc::CreateObject<_jm01>(CLSID_jm01, IID__jm01);
            ADD_FAILURE() << "created without registration";
        } catch (const pc::ComError &e) {
            EXPECT_EQ(e.number(), 429);
            EXPECT_EQ(e.description(), QStringLiteral("class not registered"));
            EXPECT_EQ(e.hresult(), ::com::REGDB_E_CLASSNOTREG);
        }
    }

    QTemporaryDir m_dir;
    std::string m_registry;
};

QString call(_jm01 *o, ::com::HRESULT (_jm01::*method)(::com::BStr *, ::com::BStr *), const std::u16string &arg)
{
    pc::Text in(arg);
    ::com::BStr out = nullptr;
    pc::check((o->*method)(in.ref(), &out), "call");
    return pc::takeText(out);
}

} // namespace

TEST_F(ComponentTest, RegisterCreateCallUnregister)
{
    expectNotRegistered();

    pc::registerServer(LUMETH_LIBRARY);
    const auto entry = pc::findClass(CLSID_jm01);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->libraryPath, realPath(LUMETH_LIBRARY));
    EXPECT_EQ(entry->threadingModel, "Apartment");

    {
        auto o = pc::CreateObject<_jm01>(CLSID_jm01, IID__jm01);
        ASSERT_TRUE(o);
        EXPECT_EQ(call(o.get(), &_jm01::strDecodeHtml, u"ab"),
                  QStringLiteral("ab") + QString::fromUtf8("-------------这就是返回串"));

        // Every method through the interface gives what the reader gives.
        const std::u16string home = fixture("shop_home.html"), list = fixture("goods_page1.html");
        EXPECT_EQ(call(o.get(), &_jm01::strGetShopInfo, home).toStdU16String(), lumeth::strGetShopInfo(home));
        EXPECT_EQ(call(o.get(), &_jm01::strGetHomeGoodsInfo, home).toStdU16String(), lumeth::strGetHomeGoodsInfo(home));
        EXPECT_EQ(call(o.get(), &_jm01::strGetGoodsInfo, list).toStdU16String(), lumeth::strGetGoodsInfo(list));
        EXPECT_EQ(call(o.get(), &_jm01::strGetPageURL, list).toStdU16String(), lumeth::strGetPageURL(list));
        pc::Text upperList(QString::fromStdU16String(list).toUpper());
        std::int16_t pages = -1;
        EXPECT_EQ(o->intGetPages(upperList.ref(), &pages), ::com::S_OK);
        EXPECT_EQ(pages, 7);

        // Text with zero units and lone surrogates crosses the boundary whole; a null text is
        // the empty text; the parameter is not changed.
        const std::u16string odd(u"a\0b\xd800", 4);
        pc::Text in(odd);
        ::com::BStr before = *in.ref();
        ::com::BStr out = nullptr;
        ASSERT_EQ(o->strDecodeHtml(in.ref(), &out), ::com::S_OK);
        EXPECT_EQ(::com::stringView(out).substr(0, 4), odd);
        ::com::freeString(out);
        EXPECT_EQ(*in.ref(), before);
        EXPECT_EQ(::com::stringView(*in.ref()), odd);
        ::com::BStr null = nullptr;
        ASSERT_EQ(o->strGetGoodsInfo(&null, &out), ::com::S_OK);
        EXPECT_EQ(pc::takeText(out), QStringLiteral("Null"));
        EXPECT_EQ(o->strGetGoodsInfo(&null, nullptr), ::com::E_POINTER);

        void *other = reinterpret_cast<void *>(1);
        EXPECT_EQ(o->QueryInterface(::com::IID_IClassFactory, &other), ::com::E_NOINTERFACE);
        EXPECT_EQ(other, nullptr);
    }

    // An interface the class does not have.
    try {
        pc::createInstance(CLSID_jm01, ::com::IID_IClassFactory);
        ADD_FAILURE() << "created with a foreign interface";
    } catch (const pc::ComError &e) {
        EXPECT_EQ(e.hresult(), ::com::E_NOINTERFACE);
    }

    pc::unregisterServer(LUMETH_LIBRARY);
    EXPECT_FALSE(pc::findClass(CLSID_jm01));
    expectNotRegistered();
}

TEST_F(ComponentTest, CanUnloadOnlyWhenNoObjectIsAlive)
{
    pc::registerServer(LUMETH_LIBRARY);
    auto a = pc::CreateObject<_jm01>(CLSID_jm01, IID__jm01);
    auto b = pc::CreateObject<_jm01>(CLSID_jm01, IID__jm01);
    EXPECT_EQ(canUnloadNow(LUMETH_LIBRARY), ::com::S_FALSE);
    EXPECT_EQ(pc::freeUnusedLibraries(), 0);
    a.reset();
    EXPECT_EQ(canUnloadNow(LUMETH_LIBRARY), ::com::S_FALSE) << "one object still alive";
    // A reference taken through QueryInterface keeps the object alive too.
    void *extra = nullptr;
    ASSERT_EQ(b->QueryInterface(::com::IID_IUnknown, &extra), ::com::S_OK);
    b.reset();
    EXPECT_EQ(canUnloadNow(LUMETH_LIBRARY), ::com::S_FALSE);
    static_cast<::com::IUnknown *>(extra)->Release();
    EXPECT_EQ(canUnloadNow(LUMETH_LIBRARY), ::com::S_OK);

    // A locked class factory keeps the library, with no object alive.
    void *lib = dlopen(LUMETH_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_TRUE(lib);
    auto getClassObject = reinterpret_cast<::com::GetClassObjectFn>(dlsym(lib, ::com::kGetClassObjectName));
    void *f = nullptr;
    ASSERT_EQ(getClassObject(&CLSID_jm01, &::com::IID_IClassFactory, &f), ::com::S_OK);
    auto *factory = static_cast<::com::IClassFactory *>(f);
    factory->LockServer(true);
    EXPECT_EQ(canUnloadNow(LUMETH_LIBRARY), ::com::S_FALSE);
    factory->LockServer(false);
    factory->Release();
    void *none = nullptr;
    EXPECT_EQ(getClassObject(&IID__jm01, &::com::IID_IClassFactory, &none), ::com::CLASS_E_CLASSNOTAVAILABLE);
    dlclose(lib);

    EXPECT_EQ(canUnloadNow(LUMETH_LIBRARY), ::com::S_OK);
    EXPECT_EQ(pc::freeUnusedLibraries(), 1);
    EXPECT_EQ(canUnloadNow(LUMETH_LIBRARY), std::nullopt) << "the library is unloaded";
}

TEST_F(ComponentTest, RegistrationTool)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KESTRUNE_CLASS_REGISTRY"), QString::fromStdString(m_registry));
    tool.setProcessEnvironment(env);
    auto run = [&](const QStringList &args) {
        tool.start(QStringLiteral(REGSVR_TOOL), args);
        EXPECT_TRUE(tool.waitForFinished(testsupport::kHangMs));
        return tool.exitCode();
    };

    EXPECT_EQ(run({QStringLiteral(LUMETH_LIBRARY)}), 0) << tool.readAllStandardError().toStdString();
    EXPECT_NE(readFile(m_registry).find(CLSID_jm01.toString() + "\t" + realPath(LUMETH_LIBRARY) + "\tApartment\n"),
              std::string::npos);
    {
        auto o = pc::CreateObject<_jm01>(CLSID_jm01, IID__jm01);
        EXPECT_EQ(call(o.get(), &_jm01::strGetGoodsInfo, u""), QStringLiteral("Null"));
    }
    // Registering again keeps one entry.
    EXPECT_EQ(run({QStringLiteral("-s"), QStringLiteral(LUMETH_LIBRARY)}), 0);
    EXPECT_EQ(tool.readAllStandardOutput(), QByteArray());
    const std::string reg = readFile(m_registry);
    EXPECT_EQ(reg.find(CLSID_jm01.toString()), reg.rfind(CLSID_jm01.toString()));

    EXPECT_EQ(run({QStringLiteral("-u"), QStringLiteral(LUMETH_LIBRARY)}), 0);
    expectNotRegistered();
    // Unregistering again says that nothing was registered, and fails.
    EXPECT_EQ(run({QStringLiteral("-u"), QStringLiteral(LUMETH_LIBRARY)}), 1);
    EXPECT_TRUE(tool.readAllStandardError().contains("not registered"));

    // Files that are not component libraries, and usage errors.
    EXPECT_EQ(run({QString::fromStdString(m_registry)}), 1);
    EXPECT_EQ(run({m_dir.filePath(QStringLiteral("missing.so"))}), 1);
    EXPECT_EQ(run({}), 2);
}

TEST_F(ComponentTest, RegisteringIntoADamagedRegistryDropsWhatItCannotKeepAndSaysSo)
{
    const pc::Guid other = pc::Guid::from("{11111111-2222-3333-4444-555555555555}");
    const std::string damaged = "# kept comment\n" + other.toString() + "\t/nowhere/libOther.so\tFree\n" +
                                std::string("\x13\x00\xff\xfe bytes\n", 11) + "not a registration\n" +
                                "{bad-guid}\t/x.so\tFree\n" + "\n" + other.toString().substr(0, 20);
    QDir().mkpath(m_dir.filePath(QStringLiteral("reg")));
    {
        std::ofstream out(m_registry, std::ios::binary);
        out << damaged;
    }
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KESTRUNE_CLASS_REGISTRY"), QString::fromStdString(m_registry));
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(REGSVR_TOOL), {QStringLiteral("-s"), QStringLiteral(LUMETH_LIBRARY)});
    ASSERT_TRUE(tool.waitForFinished(testsupport::kHangMs));
    EXPECT_EQ(tool.exitCode(), 0);
    const QByteArray said = tool.readAllStandardError();
    EXPECT_TRUE(said.contains("dropped 4 unreadable line(s)")) << said.toStdString();
    EXPECT_TRUE(said.contains(QByteArray::fromStdString(m_registry + ".damaged"))) << said.toStdString();

    // The registry keeps its comment, the blank line and the readable entries, and the new one.
    const std::string reg = readFile(m_registry);
    EXPECT_EQ(reg, "# Kestrune class registry: class identifier, library file, threading model\n# kept comment\n" +
                       other.toString() + "\t/nowhere/libOther.so\tFree\n\n" + CLSID_jm01.toString() + "\t" +
                       realPath(LUMETH_LIBRARY) + "\tApartment\n");
    // The registry as it was is kept whole beside it.
    EXPECT_EQ(readFile(m_registry + ".damaged"), damaged);

    // A registry with nothing unreadable is rewritten without a word and without a copy.
    tool.start(QStringLiteral(REGSVR_TOOL), {QStringLiteral("-s"), QStringLiteral(LUMETH_LIBRARY)});
    ASSERT_TRUE(tool.waitForFinished(testsupport::kHangMs));
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_EQ(tool.readAllStandardError(), QByteArray());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(m_registry + ".damaged2")));
    pc::unregisterServer(LUMETH_LIBRARY);
}

TEST_F(ComponentTest, RegistryKeepsOtherLinesAndReportsBrokenEntries)
{
    QDir().mkpath(m_dir.filePath(QStringLiteral("reg")));
    const pc::Guid other = pc::Guid::from("{11111111-2222-3333-4444-555555555555}");
    {
        std::ofstream out(m_registry);
        out << "# kept comment\n" << other.toString() << "\t/nowhere/libOther.so\tFree\n";
    }
    pc::registerServer(LUMETH_LIBRARY);
    pc::unregisterServer(LUMETH_LIBRARY);
    const std::string reg = readFile(m_registry);
    EXPECT_NE(reg.find("# kept comment\n"), std::string::npos);
    ASSERT_TRUE(pc::findClass(other));
    EXPECT_EQ(pc::findClass(other)->libraryPath, "/nowhere/libOther.so");

    // A registration that points to no usable file fails the creation with its cause.
    try {
        pc::createInstance(other, ::com::IID_IUnknown);
        ADD_FAILURE();
    } catch (const pc::ComError &e) {
        EXPECT_EQ(e.number(), 429);
        EXPECT_TRUE(e.description().contains(QStringLiteral("libOther.so"))) << e.description().toStdString();
    }
    // Registered, but the library has no such class.
    pc::writeClass({other, realPath(LUMETH_LIBRARY), "Apartment"});
    try {
        pc::createInstance(other, ::com::IID_IUnknown);
        ADD_FAILURE();
    } catch (const pc::ComError &e) {
        EXPECT_EQ(e.hresult(), ::com::CLASS_E_CLASSNOTAVAILABLE);
    }
    EXPECT_TRUE(pc::removeClass(other));
    EXPECT_FALSE(pc::removeClass(other));
}

TEST_F(ComponentTest, LibraryReplacedByRenameWhileInUse)
{
    // A copy of the library in its own folder, registered there.
    const QString folder = m_dir.filePath(QStringLiteral("program"));
    QDir().mkpath(folder);
    const QString lib = folder + QStringLiteral("/libLumeth.so");
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMETH_LIBRARY), lib));
    pc::registerServer(lib.toStdString());

    auto first = pc::CreateObject<_jm01>(CLSID_jm01, IID__jm01);
    // The newer file arrives beside the old one and replaces it by rename.
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMETH_LIBRARY), lib + QStringLiteral(".new")));
    ASSERT_EQ(::rename((lib + QStringLiteral(".new")).toLocal8Bit().constData(), lib.toLocal8Bit().constData()), 0);

    // The old copy keeps serving its object and the creations while that object lives.
    EXPECT_EQ(call(first.get(), &_jm01::strGetGoodsInfo, u""), QStringLiteral("Null"));
    auto second = pc::CreateObject<_jm01>(CLSID_jm01, IID__jm01);
    EXPECT_EQ(call(second.get(), &_jm01::strGetGoodsInfo, u""), QStringLiteral("Null"));
    EXPECT_TRUE(processMapsDeletedFile(folder.toStdString()));
    first.reset();
    second.reset();

    // Once no object of the old copy lives, the next creation loads the new file.
    auto third = pc::CreateObject<_jm01>(CLSID_jm01, IID__jm01);
    EXPECT_EQ(call(third.get(), &_jm01::strGetGoodsInfo, u""), QStringLiteral("Null"));
    EXPECT_FALSE(processMapsDeletedFile(folder.toStdString()));
}

namespace {

// A late-bound call of one member with one argument; the result variant or the failure.
struct Late {
    ::com::HRESULT hr;
    ::com::Variant result;
};

Late invoke(::com::IDispatch *d, const char16_t *name, ::com::Variant arg)
{
    ::com::DispId id = 0;
    const char16_t *names[] = {name};
    Late out{d->GetIDsOfNames(::com::IID_NULL, names, 1, 0, &id), {}};
    if (::com::failed(out.hr))
        return out;
    ::com::DispParams params;
    params.args = &arg;
    params.argCount = 1;
    std::uint32_t argError = 99;
    out.hr = d->Invoke(id, ::com::IID_NULL, 0, ::com::DISPATCH_METHOD, &params, &out.result, nullptr, &argError);
    return out;
}

::com::Variant textArg(::com::BStr s)
{
    ::com::Variant v;
    v.vt = ::com::VT_BSTR;
    v.bstrVal = s;
    return v;
}

} // namespace

// The interface is dual: after IUnknown's three entries come IDispatch's four, then the six
// methods; a caller that knows only names reaches the same six through IDispatch.
TEST_F(ComponentTest, LateBoundCallersReachTheSixMethodsByName)
{
    pc::registerServer(LUMETH_LIBRARY);
    auto o = pc::CreateObject<_jm01>(CLSID_jm01, IID__jm01);
    ASSERT_TRUE(o);

    // The function table: slot 3 is GetTypeInfoCount, slot 7 strDecodeHtml, slot 8 intGetPages.
    void **table = *reinterpret_cast<void ***>(o.get());
    std::uint32_t typeInfos = 99;
    EXPECT_EQ(reinterpret_cast<::com::HRESULT (*)(void *, std::uint32_t *)>(table[3])(o.get(), &typeInfos), ::com::S_OK);
    EXPECT_EQ(typeInfos, 0u);
    pc::Text ab(u"ab");
    ::com::BStr out = nullptr;
    ASSERT_EQ(reinterpret_cast<::com::HRESULT (*)(void *, ::com::BStr *, ::com::BStr *)>(table[7])(o.get(), ab.ref(), &out),
              ::com::S_OK);
    EXPECT_EQ(pc::takeText(out), QStringLiteral("ab") + QString::fromUtf8("-------------这就是返回串"));
    std::int16_t pages = -1;
    pc::Text none(u"");
    ASSERT_EQ(reinterpret_cast<::com::HRESULT (*)(void *, ::com::BStr *, std::int16_t *)>(table[8])(o.get(), none.ref(), &pages),
              ::com::S_OK);

    void *dispPtr = nullptr;
    ASSERT_EQ(o->QueryInterface(::com::IID_IDispatch, &dispPtr), ::com::S_OK);
    pc::Ptr<::com::IDispatch> disp(static_cast<::com::IDispatch *>(dispPtr));

    // Every method by name, in any letter case, gives what the reader gives.
    const std::u16string home = fixture("shop_home.html"), list = fixture("goods_page1.html");
    struct Case {
        const char16_t *name;
        std::u16string arg, expected;
    } cases[] = {
        {u"strDecodeHtml", u"x", u"x" + std::u16string(u"-------------这就是返回串")},
        {u"STRGETSHOPINFO", home, lumeth::strGetShopInfo(home)},
        {u"strGetHomeGoodsInfo", home, lumeth::strGetHomeGoodsInfo(home)},
        {u"strgetgoodsinfo", list, lumeth::strGetGoodsInfo(list)},
        {u"strGetPageURL", list, lumeth::strGetPageURL(list)},
    };
    for (const Case &c : cases) {
        pc::Text in(c.arg);
        Late r = invoke(disp.get(), c.name, textArg(*in.ref()));
        ASSERT_EQ(r.hr, ::com::S_OK) << QString::fromStdU16String(c.name).toStdString();
        ASSERT_EQ(r.result.vt, ::com::VT_BSTR);
        EXPECT_EQ(::com::stringView(r.result.bstrVal), c.expected) << QString::fromStdU16String(c.name).toStdString();
        ::com::clearVariant(&r.result);
    }

    // The page count comes back as a 16-bit integer; the text may be passed by reference.
    pc::Text upper(QString::fromStdU16String(list).toUpper());
    ::com::Variant byRef;
    byRef.vt = ::com::VT_BSTR | ::com::VT_BYREF;
    byRef.pbstrVal = upper.ref();
    Late r = invoke(disp.get(), u"intGetPages", byRef);
    ASSERT_EQ(r.hr, ::com::S_OK);
    EXPECT_EQ(r.result.vt, ::com::VT_I2);
    EXPECT_EQ(r.result.iVal, 7);

    // An integer argument is taken as its decimal text.
    ::com::Variant number;
    number.vt = ::com::VT_I4;
    number.lVal = -42;
    r = invoke(disp.get(), u"strDecodeHtml", number);
    ASSERT_EQ(r.hr, ::com::S_OK);
    EXPECT_EQ(::com::stringView(r.result.bstrVal), u"-42" + std::u16string(u"-------------这就是返回串"));
    ::com::clearVariant(&r.result);
    number.vt = ::com::VT_I2;
    number.iVal = 5;
    r = invoke(disp.get(), u"strDecodeHtml", number);
    ASSERT_EQ(r.hr, ::com::S_OK);
    EXPECT_EQ(::com::stringView(r.result.bstrVal).substr(0, 2), u"5-");
    ::com::clearVariant(&r.result);

    // Refusals: an unknown name, a kind of value that is no text or integer, a wrong count.
    EXPECT_EQ(invoke(disp.get(), u"strNothing", textArg(nullptr)).hr, ::com::DISP_E_UNKNOWNNAME);
    ::com::Variant odd;
    odd.vt = 11; // a boolean
    EXPECT_EQ(invoke(disp.get(), u"strDecodeHtml", odd).hr, ::com::DISP_E_TYPEMISMATCH);
    ::com::DispParams noArgs;
    ::com::Variant result;
    EXPECT_EQ(disp->Invoke(0x60030000, ::com::IID_NULL, 0, ::com::DISPATCH_METHOD, &noArgs, &result, nullptr, nullptr),
              ::com::DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(disp->Invoke(0x60030006, ::com::IID_NULL, 0, ::com::DISPATCH_METHOD, &noArgs, &result, nullptr, nullptr),
              ::com::DISP_E_MEMBERNOTFOUND);
}

// A library that lacks any of the four entry points is no component library: registering it
// fails and writes nothing.
TEST_F(ComponentTest, RegistrationRefusesALibraryLackingAnEntryPoint)
{
    const pc::Guid partialClass = pc::Guid::from("{0B0B0B0B-1111-2222-3333-444444444444}");
    for (const char *missing : {"DllGetClassObject", "DllCanUnloadNow", "DllRegisterServer", "DllUnregisterServer"}) {
        const std::string lib = std::string(PARTIAL_LIBRARY_DIR) + "/libpartial_" + missing + ".so";
        ASSERT_TRUE(QFile::exists(QString::fromStdString(lib))) << lib;
        try {
            pc::registerServer(lib);
            ADD_FAILURE() << "registered without " << missing;
        } catch (const pc::ComError &e) {
            EXPECT_TRUE(e.description().contains(QLatin1String(missing))) << e.description().toStdString();
        }
        EXPECT_FALSE(pc::findClass(partialClass)) << missing;
    }
}

// Unregistering a file removes only the entry that names it: another file's registration of
// the same class stays, and the call says the file was not registered.
TEST_F(ComponentTest, UnregisteringRemovesOnlyThatFilesEntry)
{
    const QString copy = m_dir.filePath(QStringLiteral("copy/libLumeth.so"));
    QDir().mkpath(QFileInfo(copy).path());
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMETH_LIBRARY), copy));
    pc::registerServer(LUMETH_LIBRARY);
    try {
        pc::unregisterServer(copy.toStdString());
        ADD_FAILURE() << "unregistered a file that was not registered";
    } catch (const pc::ComError &e) {
        EXPECT_EQ(e.hresult(), ::com::REGDB_E_CLASSNOTREG);
        EXPECT_TRUE(e.description().contains(QLatin1String("not registered"))) << e.description().toStdString();
    }
    ASSERT_TRUE(pc::findClass(CLSID_jm01));
    EXPECT_EQ(pc::findClass(CLSID_jm01)->libraryPath, realPath(LUMETH_LIBRARY));
    pc::unregisterServer(LUMETH_LIBRARY);
    EXPECT_FALSE(pc::findClass(CLSID_jm01));
}

// A registry entry with a relative library path is refused rather than looked for on the
// library search path or in the current folder.
TEST_F(ComponentTest, LoaderRefusesARelativeLibraryPath)
{
    const QString folder = m_dir.filePath(QStringLiteral("cwd"));
    QDir().mkpath(folder);
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMETH_LIBRARY), folder + QStringLiteral("/libLumeth.so")));
    const QString saved = QDir::currentPath();
    QDir::setCurrent(folder);
    for (const char *relative : {"libLumeth.so", "./libLumeth.so"}) {
        pc::writeClass({CLSID_jm01, relative, "Apartment"});
        try {
            pc::createInstance(CLSID_jm01, IID__jm01);
            ADD_FAILURE() << "loaded " << relative;
        } catch (const pc::ComError &e) {
            EXPECT_EQ(e.number(), 429);
            EXPECT_TRUE(e.description().contains(QLatin1String("not absolute"))) << e.description().toStdString();
        }
    }
    QDir::setCurrent(saved);
    EXPECT_TRUE(pc::removeClass(CLSID_jm01));
}
