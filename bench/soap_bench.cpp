// bench-libs: kestrune_standin
// The web-service client's times, against the stand-in in this process (loopback):
// - one call whose answer is 0.2 MB, 4 MB or 64 MB: the first two are read whole, the last is
//   refused on its announced length and should cost little more than the smallest;
// - reading documents at and past the bounds checked before parsing (elements, attributes,
//   bytes) and one whose document type declaration stands for 700,000 elements: each is refused
//   or read in a time that grows with its bytes only;
// - how long after its limit a transfer that stalls, trickles or keeps moving is ended (the
//   counter "past_limit_ms"), for the idle, slow-transfer and whole-transfer limits.
#include "platform/http.h"
#include "platform/soap.h"
#include "tools/standin/standin.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>

namespace {

const QByteArray kDescription = R"(<?xml version="1.0"?>
<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" xmlns:x="http://www.w3.org/2001/XMLSchema"
    xmlns:w11="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:my="urn:shop" targetNamespace="urn:shop">
  <types>
    <x:schema targetNamespace="urn:shop">
      <x:element name="Send"><x:complexType><x:sequence>
        <x:element name="b" type="x:string"/></x:sequence></x:complexType></x:element>
      <x:element name="SendResponse"><x:complexType><x:sequence>
        <x:element name="Out" type="x:string"/></x:sequence></x:complexType></x:element>
    </x:schema>
  </types>
  <message name="In"><part name="p" element="my:Send"/></message>
  <message name="Out"><part name="p" element="my:SendResponse"/></message>
  <portType name="PT"><operation name="Send"><input message="my:In"/><output message="my:Out"/></operation></portType>
  <binding name="B11" type="my:PT"><w11:binding style="document" transport="http://schemas.xmlsoap.org/soap/http"/>
    <operation name="Send"><w11:operation soapAction="urn:shop#Send"/></operation></binding>
  <service name="S"><port name="P11" binding="my:B11"><w11:address location="http://img7.kestrune.example/x.asmx"/></port></service>
</definitions>)";

const QByteArray kHead = "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                         "<soap:Body><SendResponse xmlns=\"urn:shop\"><Out>";
const QByteArray kTail = "</Out></SendResponse></soap:Body></soap:Envelope>";

// The stand-in on a free port with x.asmx answering *answer, http_proxy pointing at it.
struct Served {
    Served()
    {
        standIn.setRoute(QStringLiteral("/x.asmx"), [a = answer](const standin::Request &r) {
            if (r.method == QLatin1String("GET"))
                return standin::Reply{200, "text/xml", kDescription};
            return standin::Reply{200, "text/xml; charset=utf-8", *a};
        });
        standIn.setRoute(QStringLiteral("/big"), [](const standin::Request &) {
            return standin::Reply{200, "application/octet-stream", QByteArray(80000, 'b')};
        });
        started = standIn.start();
        proxy = std::make_unique<standin::ScopedProxy>(standIn);
    }
    std::shared_ptr<QByteArray> answer = std::make_shared<QByteArray>();
    standin::StandIn standIn;
    bool started = false;
    std::unique_ptr<standin::ScopedProxy> proxy;
};

void BM_CallWithAnswerOf(benchmark::State &state)
{
    Served served;
    if (!served.started) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    *served.answer = kHead + QByteArray(state.range(0) - kHead.size() - kTail.size(), 'x') + kTail;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(platform::soap::callOperation(QStringLiteral("http://img7.kestrune.example/x.asmx?WSDL"),
                                                                   QStringLiteral("Send"), {platform::soap::Arg(QString())}));
        } catch (const platform::VbError &) {
            // The 64 MB answer is refused: that is the call measured.
        }
    }
    state.SetLabel(state.range(0) > platform::soap::kMaxDocumentBytes ? "refused" : "read whole");
}
BENCHMARK(BM_CallWithAnswerOf)->Arg(200 << 10)->Arg(4 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The documents of the bounds: just within the elements, past them, past the attributes, past
// the bytes; and 7 KB whose entity stands for 700,000 elements.
QByteArray boundsDocument(int which)
{
    const qsizetype limit = platform::soap::kMaxElements;
    switch (which) {
    case 0:
        return "<a>" + QByteArray("<b/>").repeated(limit - 1) + "</a>";
    case 1:
        return "<a>" + QByteArray("<b/>").repeated(limit) + "</a>";
    case 2:
        return "<a>" + QByteArray("<b c='1' d=\"2\"/>").repeated(limit / 2 + 1) + "</a>";
    case 3:
        return "<a>" + QByteArray(platform::soap::kMaxDocumentBytes, ' ') + "</a>";
    default: {
        QByteArray doc = kHead + QByteArray("&e;").repeated(700) + kTail;
        return doc.replace("<?xml version=\"1.0\"?>",
                           "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY e \"" + QByteArray("<a/>").repeated(1000) + "\">]>");
    }
    }
}

void BM_ReadAnswerAtTheBounds(benchmark::State &state)
{
    const QByteArray doc = boundsDocument(int(state.range(0)));
    const char *names[] = {"within the elements", "past the elements", "past the attributes", "past the bytes",
                           "entity-laden"};
    state.SetLabel(names[state.range(0)]);
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(platform::soap::readAnswer(QStringLiteral("Op"), QStringLiteral("OpResult"), 200, doc));
        } catch (const platform::VbError &) {
        }
    }
    state.SetBytesProcessed(state.iterations() * doc.size());
}
BENCHMARK(BM_ReadAnswerAtTheBounds)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// A transfer ended by one of its limits (1 s each): 0 a stall (idle), 1 a trickle of 20 bytes a
// second (slow transfer), 2 a steady 4,000 bytes a second (the whole-transfer limit).
void BM_TransferEndedByItsLimit(benchmark::State &state)
{
    Served served;
    if (!served.started) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    const int which = int(state.range(0));
    served.standIn.setPathFault(QStringLiteral("/big"), which == 0 ? standin::Fault::Stall : standin::Fault::Trickle);
    if (which == 1)
        served.standIn.setTrickle(1, 50);
    else
        served.standIn.setTrickle(200, 50);
    platform::http::Request req;
    req.url = QStringLiteral("http://web7.kestrune.example/big");
    req.timeouts = {5000, which == 0 ? 1000 : 30000, which == 1 ? 1000 : 0, 1000, which == 2 ? 1000 : 0};
    const char *names[] = {"idle", "slow transfer", "whole transfer"};
    state.SetLabel(names[which]);
    qint64 past = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const platform::http::Response r = platform::http::get(req);
        past += t.elapsed() - 1000;
        if (r.outcome != platform::http::Outcome::TimedOut)
            state.SkipWithError("not ended by a time-out");
    }
    state.counters["past_limit_ms"] = benchmark::Counter(double(past), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TransferEndedByItsLimit)->DenseRange(0, 2)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
