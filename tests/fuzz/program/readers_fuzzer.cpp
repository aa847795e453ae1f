// libFuzzer targets of what the program reads from servers and from its own files (chosen by
// FUZZ_TARGET_<name>):
//   soap             the SOAP client's readers: a service description (mode bit 1) or the
//                    answer to an operation, from the raw bytes after the mode byte
//   sign_record      the shop-sign settings record, read, worked on and written back
//   site_tables      the hosted site's tables, read from record text, and their upload text
//   picture_answers  the picture service's answers: the upload answer and the album and file
//                    lists of a success answer
//   library_index    the template library's index (mode bit 1: the item-detail kind)
//   saved_logins     the saved-logins table and the entry a login writes into it
//
// Text from bytes as fuzz_input.h describes.
#include "blocks/templatelibrary.h"
#include "core/globals.h"
#include "core/picturespace.h"
#include "core/recordtext.h"
#include "core/webservice.h"
#include "designers/signrecord.h"
#include "platform/soap.h"
#include "shell/loginlist.h"
#include "website/sitetables.h"
#include "tests/fuzz/program/fuzz_input.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

using fuzzinput::guarded;
using fuzzinput::textOf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzinput::startProgramOnce();
    std::uint8_t mode = 0;
#if defined(FUZZ_TARGET_soap)
    mode = size ? data[0] : 0;
    const QByteArray bytes = size ? QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)) : QByteArray();
    if (mode & 2) {
        guarded([&] {
            const platform::soap::ServiceDescription d = platform::soap::readDescription(bytes);
            // Every operation read can be turned into a request with empty arguments.
            for (const platform::soap::Operation &op : d.operations) {
                QList<platform::soap::Arg> args;
                for (qsizetype i = 0; i < op.parameters.size(); ++i)
                    args << platform::soap::Arg(QString());
                guarded([&] { platform::soap::buildRequest(op, args); });
            }
        });
    } else {
        guarded([&] { platform::soap::readAnswer(QStringLiteral("GetDirInfo"), QStringLiteral("GetDirInfoResult"), 200, bytes); });
    }
#elif defined(FUZZ_TARGET_sign_record)
    const QString text = textOf(data, size, mode);
    guarded([&] {
        std::optional<designers::SignRecord> r = designers::ReadSignRecord(text);
        if (!r)
            return;
        designers::FillBakedSnapshot(*r);
        const QString written = designers::WriteSignRecord(*r);
        // What is written reads back as a record.
        if (!designers::ReadSignRecord(written))
            std::abort();
    });
#elif defined(FUZZ_TARGET_site_tables)
    const QString text = textOf(data, size, mode);
    // A table that does not parse fails as the program's error; the table then stays empty.
    const std::pair<StrArray *, const char *> tables[] = {
        {&gstrSiteInfo, "SiteInfo"}, {&gstrHotInfo, "HotInfo"},             {&gstrShopInfo, "ShopInfo"},
        {&gstrGoodsInfo, "GoodsInfo"}, {&gstrGoodsAreaMode, "GoodsAreaMode"}, {&gstrGoodsArea, "GoodsArea"},
        {&gstrAllGoods, "AllGoods"},   {&gstrGoodsType, "GoodsType"},
    };
    for (const auto &t : tables) {
        *t.first = StrArray();
        guarded([&] { *t.first = core::ParseTable(QString::fromLatin1(t.second), text); });
    }
    guarded([&] {
        const QString upload = website::BuildSiteUploadText();
        // The upload text carries no markup of its own.
        if (upload.contains(QLatin1Char('<')) || upload.contains(QLatin1Char('>')))
            std::abort();
    });
#elif defined(FUZZ_TARGET_picture_answers)
    const QString answer = textOf(data, size, mode);
    if (const std::optional<core::UploadedPicture> up = core::ReadUploadAnswer(answer)) {
        for (const QString *item : {&up->stamp, &up->folder, &up->fileName})
            if (item->contains(QStringLiteral("{,}")))
                std::abort();
    }
    if (core::isReplyOkWithData(answer)) {
        const QString text = core::UnescapeTerminators(answer.mid(8));
        for (const char *table : {"DirInfo", "HomeAlbum", "FileInfo", "DirTime"})
            guarded([&] { core::ParseTable(QString::fromLatin1(table), text); });
    }
#elif defined(FUZZ_TARGET_library_index)
    const QString text = textOf(data, size, mode);
    const auto kind = (mode & 2) ? blocks::library::Kind::ItemDetail : blocks::library::Kind::ShopHome;
    const blocks::library::Index index = blocks::library::ParseIndexText(kind, text);
    if (index.readable) {
        if (blocks::library::templateCount(index.rows) > index.rows.size())
            std::abort();
        guarded([&] { blocks::library::ParseIndexText(kind, blocks::library::IndexText(kind, index.rows)); });
    }
#elif defined(FUZZ_TARGET_saved_logins)
    const QString text = textOf(data, size, mode);
    StrArray table = core::NullTable();
    guarded([&] { table = core::ParseTable(shell::loginlist::tableName(), text); });
    guarded([&] { shell::loginlist::usersOf(table); });
    guarded([&] { shell::loginlist::savedPasswordOf(table, QStringLiteral("-1234")); });
    guarded([&] {
        const StrArray next = shell::loginlist::withEntry(table, QStringLiteral("-1234"), QStringLiteral("user"),
                                                          QStringLiteral("digest"), QStringLiteral("www7"));
        // The entry is on top, and the list grows only up to ten users and the closing empty row
        // (a longer table read from a damaged file keeps its length).
        if (next(0, 1) != QLatin1String("user")
            || next.rows() > std::max<qsizetype>(table.rows(), shell::loginlist::kMaxUsers + 1))
            std::abort();
    });
#else
#error "choose a target with FUZZ_TARGET_<name>"
#endif
    (void)mode;
    return 0;
}
