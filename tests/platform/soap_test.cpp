#include "platform/http.h"
#include "platform/soap.h"
#include "tests/support/linear_time.h"
#include "tests/support/transfer_limits.h"
#include "tools/standin/standin.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <functional>

using platform::VbError;
using platform::soap::Arg;

namespace {

// A description as another server writes it: unqualified parameter elements, a named complex
// type, a SOAP 1.2 port only besides the 1.1 one, other prefixes.
const char *kForeignDescription = R"(<?xml version="1.0"?>
<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" xmlns:x="http://www.w3.org/2001/XMLSchema"
    xmlns:w11="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:w12="http://schemas.xmlsoap.org/wsdl/soap12/"
    xmlns:my="urn:shop" targetNamespace="urn:shop">
  <types>
    <x:schema targetNamespace="urn:shop">
      <x:complexType name="SendT"><x:sequence>
        <x:element name="b" type="x:string"/><x:element name="a" type="x:base64Binary"/>
      </x:sequence></x:complexType>
      <x:element name="Send" type="my:SendT"/>
      <x:element name="SendResponse"><x:complexType><x:sequence>
        <x:element name="Out" type="x:string"/></x:sequence></x:complexType></x:element>
    </x:schema>
  </types>
  <message name="In"><part name="p" element="my:Send"/></message>
  <message name="Out"><part name="p" element="my:SendResponse"/></message>
  <portType name="PT"><operation name="Send"><input message="my:In"/><output message="my:Out"/></operation></portType>
  <binding name="B12" type="my:PT"><w12:binding transport="http://schemas.xmlsoap.org/soap/http"/>
    <operation name="Send"><w12:operation soapAction="wrong"/></operation></binding>
  <binding name="B11" type="my:PT"><w11:binding style="document" transport="http://schemas.xmlsoap.org/soap/http"/>
    <operation name="Send"><w11:operation soapAction="urn:shop#Send"/></operation></binding>
  <service name="S">
    <port name="P12" binding="my:B12"><w12:address location="http://wrong.example/"/></port>
    <port name="P11" binding="my:B11"><w11:address location="http://img7.kestrune.example/x.asmx"/></port>
  </service>
</definitions>)";

TEST(SoapDescription, ReadsTheSoap11PortAndTheParameterOrder)
{
    const auto d = platform::soap::readDescription(QByteArray(kForeignDescription));
    EXPECT_EQ(d.targetNamespace, QStringLiteral("urn:shop"));
    EXPECT_EQ(d.endpoint, QStringLiteral("http://img7.kestrune.example/x.asmx"));
    ASSERT_TRUE(d.operations.contains(QStringLiteral("Send")));
    const auto op = d.operations.value(QStringLiteral("Send"));
    EXPECT_EQ(op.soapAction, QStringLiteral("urn:shop#Send"));
    EXPECT_EQ(op.elementNamespace, QStringLiteral("urn:shop"));
    EXPECT_FALSE(op.qualified);
    EXPECT_EQ(d.parameterNames(QStringLiteral("Send")), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_FALSE(op.parameters[0].binary);
    EXPECT_TRUE(op.parameters[1].binary);
    EXPECT_EQ(op.resultName, QStringLiteral("Out"));

    // Unqualified parameters: the operation element carries the namespace, its children none.
    const QByteArray req = platform::soap::buildRequest(op, {Arg(QStringLiteral("t")), Arg(QByteArray("\x00\x01", 2))});
    EXPECT_TRUE(req.contains("xmlns:m=\"urn:shop\"")) << req.toStdString();
    EXPECT_TRUE(req.contains("<m:Send><b>t</b><a>AAE=</a></m:Send>")) << req.toStdString();
}

TEST(SoapDescription, UnreadableDocumentsAreWsdlReaderFailures)
{
    const char *docs[] = {
        "this is not xml",
        "<html><body>Server Error</body></html>",
        "<definitions xmlns='http://schemas.xmlsoap.org/wsdl/'><unclosed></definitions>",
        "<definitions xmlns='http://schemas.xmlsoap.org/wsdl/'/>", // no SOAP 1.1 port
        "",
    };
    for (const char *doc : docs) {
        try {
            platform::soap::readDescription(QByteArray(doc));
            ADD_FAILURE() << "accepted: " << doc;
        } catch (const VbError &e) {
            EXPECT_TRUE(e.description().contains(QLatin1String("WSDLReader"))) << e.description().toStdString();
        }
    }
}

// A document nested far deeper than any service writes is refused as what it is, without
// exhausting the stack when its tree is freed.
TEST(SoapDescription, DeeplyNestedDocumentIsRefused)
{
    constexpr int kDepth = 300000;
    QByteArray doc = "<definitions xmlns='http://schemas.xmlsoap.org/wsdl/'>";
    doc.reserve(kDepth * 7 + 100);
    for (int i = 0; i < kDepth; ++i)
        doc += "<a>";
    for (int i = 0; i < kDepth; ++i)
        doc += "</a>";
    doc += "</definitions>";
    try {
        platform::soap::readDescription(doc);
        ADD_FAILURE() << "accepted";
    } catch (const VbError &e) {
        EXPECT_TRUE(e.description().contains(QLatin1String("WSDLReader"))) << e.description().toStdString();
    }
}

// Documents past the bounds are refused by their bytes, before a tree is built: a description
// as a description failure, an answer as a bad answer, while one piece less is read. Reading a
// document at the bounds takes about eight times the processor time of one of an eighth of it,
// built alike and read alike: nothing in the reading goes over the document once for each of its
// pieces. A row past a bound is timed at the bound itself, one piece less: the document past it is
// refused by a scan (or its size alone) while its eighth is read whole, and that ratio would
// measure nothing. (bench/soap_bench times them.)
TEST(SoapDescription, DocumentsPastTheBoundsAreRefusedBeforeParsing)
{
    constexpr qsizetype limit = platform::soap::kMaxElements;
    using Of = QByteArray (*)(qsizetype);
    const Of elements = [](qsizetype n) { return "<a>" + QByteArray("<b/>").repeated(n) + "</a>"; };
    struct Case {
        const char *name;
        Of documentOf; // the document of n pieces
        qsizetype n;   // the pieces of the document at the bounds, or of the first past them
        bool refused;  // n pieces are past a bound, n - 1 at it
        const char *because;
    } cases[] = {
        {"just within the elements", elements, limit - 1, false, nullptr},
        {"past the elements", elements, limit, true, "elements"},
        // "=" inside a quoted value is no attribute.
        {"a quoted value full of =",
         [](qsizetype n) { return "<a x=\"" + QByteArray("=").repeated(2 * (n + 1)) + "\">" + QByteArray("<b/>").repeated(n) + "</a>"; },
         limit - 1, false, nullptr},
        {"past the attributes", [](qsizetype n) { return "<a>" + QByteArray("<b c='1' d=\"2\"/>").repeated(n) + "</a>"; },
         limit / 2 + 1, true, "attributes"},
        // Text may hold "=" and ">" as often as it likes.
        {"text full of =>", [](qsizetype n) { return "<a>" + QByteArray("=>").repeated(n) + "</a>"; }, limit * 2, false, nullptr},
        {"past the bytes", [](qsizetype n) { return "<a>" + QByteArray(n, ' ') + "</a>"; },
         platform::soap::kMaxDocumentBytes - 6, true, "larger than"},
    };
    // Reads the document as a description and as an answer; the failures' descriptions.
    const auto read = [](const QByteArray &document, QString *description, QString *answer) {
        try {
            platform::soap::readDescription(document);
        } catch (const VbError &e) {
            *description = e.description();
        }
        try {
            platform::soap::readAnswer(QStringLiteral("Op"), QStringLiteral("OpResult"), 200, document);
        } catch (const VbError &e) {
            *answer = e.description();
        }
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString description, answer;
        read(c.documentOf(c.n), &description, &answer);
        SCOPED_TRACE(description.left(200).toStdString());
        // Every one of them fails (none is a description or an answer); the refused ones say why.
        EXPECT_TRUE(description.startsWith(QLatin1String("WSDLReader")));
        EXPECT_TRUE(answer.startsWith(QLatin1String("SoapReader")));
        EXPECT_FALSE(answer.contains(QLatin1String("WSDLReader")));
        if (c.refused) {
            EXPECT_TRUE(description.contains(QLatin1String(c.because)));
            EXPECT_TRUE(answer.contains(QLatin1String(c.because))) << answer.left(200).toStdString();
        } else {
            EXPECT_FALSE(description.contains(QLatin1String("more than")));
        }
        const qsizetype atBounds = c.refused ? c.n - 1 : c.n;
        if (c.refused) {
            QString d, a;
            read(c.documentOf(atBounds), &d, &a);
            EXPECT_TRUE(d.startsWith(QLatin1String("WSDLReader"))) << d.left(200).toStdString();
            EXPECT_FALSE(d.contains(QLatin1String(c.because))) << "one piece less: " << d.left(200).toStdString();
            EXPECT_FALSE(a.contains(QLatin1String(c.because))) << "one piece less: " << a.left(200).toStdString();
        }
        testsupport::expectLinear([&](std::size_t n) { return c.documentOf(qsizetype(n)); },
                                  [&](const QByteArray &document) {
                                      QString d, a;
                                      read(document, &d, &a);
                                  },
                                  std::size_t(atBounds), c.name);
    }
}

class SoapCallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = platform::http::defaultTimeouts();
        platform::http::setDefaultTimeouts(testsupport::hangOnlyLimits());
        standIn.addOperation(QStringLiteral("testser"), QStringLiteral("Echo4"),
                             {"zeta", "alpha", "mid", "beta"}, [](const standin::Call &c) { return c.arg(1); });
        standIn.addOperation(QStringLiteral("testser"), QStringLiteral("Bytes"),
                             {"strName", standin::Param::bytes("bytFile")}, [](const standin::Call &c) {
                                 return QString::number(c.bytes(1).size());
                             });
        ASSERT_TRUE(standIn.start());
    }
    void TearDown() override { platform::http::setDefaultTimeouts(m_saved); }

    static QString address() { return QStringLiteral("http://web7.kestrune.example/services/testser.asmx?WSDL"); }

    // The failure text of a call that must fail.
    QString failure(const QString &op, const QList<Arg> &args, const QString &at = address())
    {
        try {
            const QString a = platform::soap::callOperation(at, op, args);
            ADD_FAILURE() << "answered " << a.toStdString();
        } catch (const VbError &e) {
            return e.description();
        }
        return {};
    }

    standin::StandIn standIn;

private:
    platform::http::Timeouts m_saved;
};

TEST_F(SoapCallTest, ArgumentsArriveNamedAndOrderedAsDescribed)
{
    standin::ScopedProxy proxy(standIn);
    const QList<Arg> args{Arg(QStringLiteral("1")), Arg(QStringLiteral("2")), Arg(QStringLiteral("3")),
                          Arg(QStringLiteral("4"))};
    EXPECT_EQ(platform::soap::callOperation(address(), QStringLiteral("Echo4"), args), QStringLiteral("2"));
    const auto calls = standIn.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].service, QStringLiteral("testser"));
    EXPECT_EQ(calls[0].operation, QStringLiteral("Echo4"));
    EXPECT_EQ(calls[0].names, standIn.parameterNames(QStringLiteral("testser"), QStringLiteral("Echo4")));
    EXPECT_EQ(calls[0].values, (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(calls[0].soapAction, QStringLiteral("\"http://services.kestrune.example/Echo4\""));
    EXPECT_EQ(calls[0].host, QStringLiteral("web7.kestrune.example"));
}

TEST_F(SoapCallTest, TextsTravelByteForByteBothWays)
{
    standin::ScopedProxy proxy(standIn);
    const QString texts[] = {
        QStringLiteral(u"网店装修素材{/F}a&x_;b&d_;{//R}LoginBackInfo{///T}"),
        QStringLiteral(u"<html> & \"quotes\" 'apos' </F><//R>"),
        QStringLiteral(u"line\r\nbreak\rcarriage\nfeed\ttab  "),
        QStringLiteral(u"  "),
        QString(),
        QStringLiteral(u"emoji \U0001F600 and 中文"),
    };
    for (const QString &t : texts) {
        standIn.setAnswer(QStringLiteral("testser"), QStringLiteral("Echo4"), t);
        const QList<Arg> args{Arg(t), Arg(t), Arg(QString()), Arg(t)};
        EXPECT_EQ(platform::soap::callOperation(address(), QStringLiteral("Echo4"), args), t);
        const auto call = standIn.calls().last();
        EXPECT_EQ(call.values, (QStringList{t, t, QString(), t}));
    }
}

TEST_F(SoapCallTest, ByteArrayArrivesUnchanged)
{
    standin::ScopedProxy proxy(standIn);
    QByteArray bytes(1000, '\0');
    for (int i = 0; i < bytes.size(); i += 3)
        bytes[i] = char(i * 7);
    const QString answer = platform::soap::callOperation(address(), QStringLiteral("Bytes"),
                                                         {Arg(QStringLiteral("a.jpg")), Arg(bytes)});
    EXPECT_EQ(answer, QStringLiteral("1000"));
    EXPECT_EQ(standIn.calls().last().bytes(1), bytes);
}

TEST_F(SoapCallTest, DescriptionFailuresCarryWsdlReader)
{
    standin::ScopedProxy proxy(standIn);
    for (auto fault : {standin::Fault::NotXml, standin::Fault::HtmlErrorPage, standin::Fault::EmptyBody,
                       standin::Fault::NotFound, standin::Fault::Stall}) {
        standIn.setDescriptionFault(QStringLiteral("testser"), fault);
        // Only the stall is ended by a limit: a short one, for the description's fetch alone.
        const testsupport::TransferLimitsFor limits("GET", QStringLiteral("/testser.asmx"),
                                                    fault == standin::Fault::Stall ? platform::http::Timeouts{2000, 1000}
                                                                                   : testsupport::hangOnlyLimits());
        const QString d = failure(QStringLiteral("Echo4"), {QString(), QString(), QString(), QString()});
        EXPECT_TRUE(d.contains(QLatin1String("WSDLReader"))) << int(fault) << ' ' << d.toStdString();
    }
    // No operation was called.
    EXPECT_TRUE(standIn.calls().isEmpty());
    // An unknown service is a description that cannot be fetched too.
    standIn.clearFaults();
    const QString other = QStringLiteral("http://web7.kestrune.example/services/noser.asmx?WSDL");
    EXPECT_TRUE(failure(QStringLiteral("Echo4"), {}, other).contains(QLatin1String("WSDLReader")));
}

TEST_F(SoapCallTest, NothingListeningIsAWsdlReaderFailure)
{
    standin::ScopedProxy proxy(standIn);
    standIn.stop();
    const QString d = failure(QStringLiteral("Echo4"), {QString(), QString(), QString(), QString()});
    EXPECT_TRUE(d.contains(QLatin1String("WSDLReader"))) << d.toStdString();
}

// A server that reads the request and never answers: the call ends by the idle time-out, and
// says so. The short limits are the call's alone; the description before it has the fixture's.
TEST_F(SoapCallTest, StalledCallTimesOut)
{
    standin::ScopedProxy proxy(standIn);
    standIn.setOperationFault(QStringLiteral("testser"), QStringLiteral("Echo4"), standin::Fault::Stall);
    const testsupport::TransferLimitsFor limits("POST", QStringLiteral("/testser.asmx"), {2000, 1000});
    const QString d = failure(QStringLiteral("Echo4"), {QString(), QString(), QString(), QString()});
    EXPECT_TRUE(d.contains(QLatin1String("Connection time out"))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("no data moved for 1000 ms"))) << d.toStdString();
    EXPECT_FALSE(d.contains(QLatin1String("WSDLReader")));
    EXPECT_EQ(standIn.calls().size(), 1);
}

// A server that trickles its answer a byte at a time ends as a time-out, by the slow-transfer rule
// and, with that rule off, by the limit on the whole call; the failure names the limit that ended
// it. (The trickled answer would take some twenty seconds whole.) The short limits are the call's
// alone; the description before it has the fixture's, and the whole call's limit leaves it seconds.
// The call's idle time-out is one only a hang reaches: a busy machine that holds the next byte
// back for a second must not end the call before the limit under test does.
TEST_F(SoapCallTest, TrickledAnswerTimesOut)
{
    standin::ScopedProxy proxy(standIn);
    standIn.setOperationFault(QStringLiteral("testser"), QStringLiteral("Echo4"), standin::Fault::Trickle);
    standIn.setTrickle(1, 50);
    const long savedLimit = platform::soap::serviceCallLimitMs();
    struct Case {
        long bytesPerSec;
        long callLimitMs;
        QRegularExpression because;
    } cases[] = {
        {1000, 60000, QRegularExpression(QStringLiteral("fewer than 1000 bytes per second moved for 1000 ms"))},
        // libcurl's words for its limit on the whole transfer (what is left of the call's).
        {0, 6000, QRegularExpression(QStringLiteral("timed out after \\d+ milliseconds"), QRegularExpression::CaseInsensitiveOption)},
    };
    for (const Case &c : cases) {
        platform::http::Timeouts limits = testsupport::slowRuleLimits();
        limits.lowSpeedBytesPerSec = c.bytesPerSec;
        const testsupport::TransferLimitsFor callLimits("POST", QStringLiteral("/testser.asmx"), limits);
        platform::soap::setServiceCallLimitMs(c.callLimitMs);
        const QString d = failure(QStringLiteral("Echo4"), {QString(), QString(), QString(), QString()});
        EXPECT_TRUE(d.contains(QLatin1String("Connection time out"))) << d.toStdString();
        EXPECT_TRUE(d.contains(c.because)) << d.toStdString();
        EXPECT_FALSE(d.contains(QLatin1String("WSDLReader"))) << d.toStdString();
    }
    platform::soap::setServiceCallLimitMs(savedLimit);
    EXPECT_EQ(standIn.calls().size(), 2);
}

// An answer nested far too deep is a bad answer, not a crash and not a description failure.
TEST_F(SoapCallTest, DeeplyNestedAnswerIsABadAnswer)
{
    standin::ScopedProxy proxy(standIn);
    standIn.setRoute(QStringLiteral("/x.asmx"), [](const standin::Request &r) {
        if (r.method == QLatin1String("GET"))
            return standin::Reply{200, "text/xml", QByteArray(kForeignDescription)};
        QByteArray deep = "<soap:Envelope xmlns:soap='http://schemas.xmlsoap.org/soap/envelope/'><soap:Body>";
        for (int i = 0; i < 300000; ++i)
            deep += "<a>";
        return standin::Reply{200, "text/xml", deep};
    });
    try {
        platform::soap::callOperation(QStringLiteral("http://img7.kestrune.example/x.asmx?WSDL"), QStringLiteral("Send"),
                                      {Arg(QStringLiteral("t")), Arg(QByteArray("b"))});
        ADD_FAILURE() << "answered";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), platform::soap::errServiceCall);
        EXPECT_TRUE(e.description().contains(QLatin1String("SoapReader"))) << e.description().toStdString();
        EXPECT_FALSE(e.description().contains(QLatin1String("WSDLReader")));
    }
}

TEST_F(SoapCallTest, BadAnswersFailWithoutWsdlReader)
{
    standin::ScopedProxy proxy(standIn);
    for (auto fault : {standin::Fault::NotXml, standin::Fault::HtmlErrorPage, standin::Fault::EmptyBody,
                       standin::Fault::NotFound, standin::Fault::ShortBody}) {
        standIn.setOperationFault(QStringLiteral("testser"), QStringLiteral("Echo4"), fault);
        try {
            platform::soap::callOperation(address(), QStringLiteral("Echo4"), {QString(), QString(), QString(), QString()});
            ADD_FAILURE() << "fault " << int(fault) << " answered";
        } catch (const VbError &e) {
            EXPECT_EQ(e.number(), platform::soap::errServiceCall);
            EXPECT_FALSE(e.description().contains(QLatin1String("WSDLReader"))) << e.description().toStdString();
            EXPECT_FALSE(e.description().contains(QLatin1String("time out")));
        }
    }
    // A handler that fails answers a SOAP fault, whose text is passed on.
    standIn.clearFaults();
    standIn.setHandler(QStringLiteral("testser"), QStringLiteral("Echo4"),
                       [](const standin::Call &) -> QString { throw std::runtime_error("database down"); });
    EXPECT_TRUE(failure(QStringLiteral("Echo4"), {QString(), QString(), QString(), QString()})
                    .contains(QLatin1String("database down")));
}

TEST_F(SoapCallTest, UnknownOperationAndWrongArgumentCount)
{
    standin::ScopedProxy proxy(standIn);
    try {
        platform::soap::callOperation(address(), QStringLiteral("Nope"), {});
        ADD_FAILURE();
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), platform::soap::errUnknownOperation);
    }
    try {
        platform::soap::callOperation(address(), QStringLiteral("Echo4"), {QString(), QString(), QString()});
        ADD_FAILURE();
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), platform::soap::errWrongArgumentCount);
    }
    EXPECT_TRUE(standIn.calls().isEmpty());
}

// A text that XML cannot carry is refused before anything is sent, never silently changed.
TEST_F(SoapCallTest, UnsendableCharacterIsRefused)
{
    standin::ScopedProxy proxy(standIn);
    const QString bad = QStringLiteral("a") + QChar(0x01) + QStringLiteral("b");
    EXPECT_FALSE(failure(QStringLiteral("Echo4"), {QString(), bad, QString(), QString()}).isEmpty());
    EXPECT_TRUE(standIn.calls().isEmpty());
}

} // namespace

// A description past the size bound is a description failure, whatever the answer would be.
TEST_F(SoapCallTest, OversizedDescriptionIsAWsdlReaderFailure)
{
    // The bound, not a stall, must end the call: the fixture's limits, which only a hang reaches,
    // stay, since a busy machine may pause the answer's many megabytes for seconds.
    standin::ScopedProxy proxy(standIn);
    const QByteArray padded = QByteArray(kForeignDescription).replace("</definitions>",
        "<documentation>" + QByteArray(platform::soap::kMaxDocumentBytes, 'd') + "</documentation></definitions>");
    standIn.setRoute(QStringLiteral("/x.asmx"), [padded](const standin::Request &) {
        return standin::Reply{200, "text/xml", padded};
    });
    try {
        platform::soap::callOperation(QStringLiteral("http://img7.kestrune.example/x.asmx?WSDL"), QStringLiteral("Send"),
                                      {Arg(QStringLiteral("t")), Arg(QByteArray("b"))});
        ADD_FAILURE() << "answered";
    } catch (const VbError &e) {
        EXPECT_TRUE(e.description().contains(QLatin1String("WSDLReader"))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QLatin1String("larger than"))) << e.description().toStdString();
    }
}

// Answers of 0.2 MB, 4 MB and 64 MB from the stand-in, each call made in a process of its own
// whose peak memory is measured: the first two are read whole; the last is refused as a bad
// answer on its announced length, before a byte of its body is taken, and without holding it.
// (How long each takes is measured in bench/soap_bench.)
namespace {

// Calls Send on the stand-in's x.asmx in a process of its own and reads what it printed: the
// outcome's line, then the growth of its peak memory (KiB) and the body bytes its last transfer
// received.
struct ProbeResult {
    QStringList lines;
    long peakKb = 0;
    qint64 bodyBytes = -1;
};

void runProbeInto(ProbeResult &out)
{
    QProcess probe;
    probe.start(QStringLiteral(SOAP_MEMORY_PROBE), {QStringLiteral("http://img7.kestrune.example/x.asmx?WSDL"),
                                                    QStringLiteral("Send")});
    ASSERT_TRUE(testsupport::waitForProcessWhileWorking(probe)) << "the probe stopped moving";
    out.lines = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
    ASSERT_GE(out.lines.size(), 3) << out.lines.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(out.lines[1].startsWith(QLatin1String("peak_kb ")) && out.lines[2].startsWith(QLatin1String("body_bytes ")))
        << out.lines.join(QLatin1Char('\n')).toStdString();
    out.peakKb = out.lines[1].section(QLatin1Char(' '), 1).toLong();
    out.bodyBytes = out.lines[2].section(QLatin1Char(' '), 1).toLongLong();
}

} // namespace

TEST_F(SoapCallTest, AnswerSizesAreBoundedInBytesReadAndMemory)
{
    standin::ScopedProxy proxy(standIn);
    auto answer = std::make_shared<QByteArray>();
    standIn.setRoute(QStringLiteral("/x.asmx"), [answer](const standin::Request &r) {
        if (r.method == QLatin1String("GET"))
            return standin::Reply{200, "text/xml", QByteArray(kForeignDescription)};
        return standin::Reply{200, "text/xml; charset=utf-8", *answer};
    });
    struct Case {
        qsizetype bytes;
        bool read;
    } cases[] = {{200 * 1024, true}, {4 * 1024 * 1024, true}, {64 * 1024 * 1024, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        const QByteArray head = "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                "<soap:Body><SendResponse xmlns=\"urn:shop\"><Out>";
        const QByteArray tail = "</Out></SendResponse></soap:Body></soap:Envelope>";
        const qsizetype textLength = c.bytes - head.size() - tail.size();
        *answer = head + QByteArray(textLength, 'x') + tail;

        ProbeResult probe;
        ASSERT_NO_FATAL_FAILURE(runProbeInto(probe));
        const QStringList &lines = probe.lines;
        const long peakKb = probe.peakKb;
        std::printf("answer of %lld bytes: %s, peak memory +%ld KiB, %lld body bytes received\n",
                    static_cast<long long>(c.bytes), qPrintable(lines[0].left(100)), peakKb,
                    static_cast<long long>(probe.bodyBytes));
        if (c.read) {
            EXPECT_EQ(lines[0], QStringLiteral("answer %1").arg(textLength));
            EXPECT_EQ(probe.bodyBytes, c.bytes);
        } else {
            EXPECT_TRUE(lines[0].startsWith(QLatin1String("failure SoapReader"))) << lines[0].toStdString();
            EXPECT_TRUE(lines[0].contains(QLatin1String("larger than"))) << lines[0].toStdString();
            EXPECT_EQ(probe.bodyBytes, 0);
        }
        EXPECT_GE(peakKb, 0);
        EXPECT_LT(peakKb, 100 * 1024);
    }
}

namespace {

// A document of about 7 KB whose internal entity stands for a thousand elements and is
// referenced 700 times where the document's text would be: expanded, some 700,000 elements.
QByteArray withEntity(QByteArray document, const QByteArray &insideOf)
{
    const QByteArray dtd = "<!DOCTYPE d [<!ENTITY e \"" + QByteArray("<a/>").repeated(1000) + "\">]>";
    document.replace("<?xml version=\"1.0\"?>", "<?xml version=\"1.0\"?>" + dtd);
    return document.replace(insideOf, insideOf + QByteArray("&e;").repeated(700));
}

// The line and column (from 1) where the first occurrence of what stands in the document.
std::pair<int, int> placeOf(const QByteArray &document, const QByteArray &what)
{
    const qsizetype at = document.indexOf(what);
    const qsizetype lineStart = document.lastIndexOf('\n', at) + 1;
    return {int(document.left(at).count('\n')) + 1, int(at - lineStart) + 1};
}

const QByteArray kAnswer = "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                           "<soap:Body><SendResponse xmlns=\"urn:shop\"><Out>done</Out></SendResponse></soap:Body>"
                           "</soap:Envelope>";

} // namespace

// A document type declaration has no place in a description or an answer: refused as a failure
// of its kind, also when its entities would do no harm, and a plain document still reads.
TEST(SoapDescription, DocumentTypeDeclarationsAreRefused)
{
    const QByteArray harmless = "<!DOCTYPE d [<!ENTITY e \"done\">]>";
    const QByteArray description = QByteArray(kForeignDescription).replace("<?xml version=\"1.0\"?>",
                                                                           "<?xml version=\"1.0\"?><!DOCTYPE definitions>");
    EXPECT_EQ(platform::soap::readDescription(kForeignDescription).endpoint, "http://img7.kestrune.example/x.asmx");
    try {
        platform::soap::readDescription(description);
        ADD_FAILURE() << "read";
    } catch (const VbError &e) {
        EXPECT_TRUE(e.description().startsWith(QLatin1String("WSDLReader: "))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QLatin1String("document type declaration")));
    }
    EXPECT_EQ(platform::soap::readAnswer(QStringLiteral("Send"), QStringLiteral("Out"), 200, kAnswer), "done");
    QByteArray answer = kAnswer;
    answer.replace("<?xml version=\"1.0\"?>", "<?xml version=\"1.0\"?>" + harmless).replace(">done<", ">&e;<");
    try {
        platform::soap::readAnswer(QStringLiteral("Send"), QStringLiteral("Out"), 200, answer);
        ADD_FAILURE() << "read";
    } catch (const VbError &e) {
        EXPECT_TRUE(e.description().startsWith(QLatin1String("SoapReader: "))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QLatin1String("document type declaration")));
    }
}

// A 7 KB description and a 7 KB answer from the stand-in, each full of references to an entity
// of a thousand elements: each call, made in a process of its own, fails as a failure of its
// kind where the declaration stands, before the reader reaches the first reference, with next
// to no memory.
TEST_F(SoapCallTest, EntityLadenDocumentsAreRefusedBeforeTheyGrow)
{
    standin::ScopedProxy proxy(standIn);
    // The description with a place for text, where the entity's references go.
    const QByteArray description =
        QByteArray(kForeignDescription).replace("</service>", "</service><documentation></documentation>");
    const QByteArray entityDescription = withEntity(description, "<documentation>");
    const QByteArray entityAnswer = withEntity(kAnswer, "<Out>");
    ASSERT_LT(entityDescription.size(), 8 * 1024);
    ASSERT_LT(entityAnswer.size(), 8 * 1024);
    struct Case {
        QByteArray description;
        QByteArray answer;
        const char *kind; // the failure's kind; null when the call is answered
    } cases[] = {
        {description, kAnswer, nullptr},
        {description, entityAnswer, "SoapReader: "},
        {entityDescription, kAnswer, "WSDLReader: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind ? c.kind : "plain");
        standIn.setRoute(QStringLiteral("/x.asmx"), [c](const standin::Request &r) {
            return standin::Reply{200, "text/xml; charset=utf-8", r.method == QLatin1String("GET") ? c.description : c.answer};
        });
        ProbeResult probe;
        ASSERT_NO_FATAL_FAILURE(runProbeInto(probe));
        const QStringList &lines = probe.lines;
        const long peakKb = probe.peakKb;
        std::printf("%s%s, peak memory +%ld KiB\n", c.kind ? c.kind : "plain: ", qPrintable(lines[0].left(120)), peakKb);
        if (c.kind) {
            EXPECT_TRUE(lines[0].startsWith(QLatin1String("failure ") + QLatin1String(c.kind))) << lines[0].toStdString();
            EXPECT_TRUE(lines[0].contains(QLatin1String("document type declaration"))) << lines[0].toStdString();
            // Where the reader stopped: at the declaration, before the first reference.
            const QByteArray &refused = c.answer == kAnswer ? c.description : c.answer;
            const auto stop = QRegularExpression(QStringLiteral("\\(line (\\d+), column (\\d+)\\)")).match(lines[0]);
            ASSERT_TRUE(stop.hasMatch()) << lines[0].toStdString();
            EXPECT_LT(std::make_pair(stop.captured(1).toInt(), stop.captured(2).toInt()), placeOf(refused, "&e;"));
        } else {
            EXPECT_EQ(lines[0], QStringLiteral("answer 4"));
        }
        EXPECT_LT(peakKb, 20 * 1024);
    }
}
