// The stand-in's wire format: generated service descriptions, SOAP requests and answers, and
// HTTP responses.
#include "tools/standin/state.h"

#include "platform/soap.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace standin {
namespace {

using platform::soap::kEnvelopeNs;
using platform::soap::kSoapBindingNs;
using platform::soap::kWsdlNs;
using platform::soap::kXsdNs;
// The SOAP 1.2 binding namespace is defined here, beside the 1.1 one and the WSDL and schema
// namespaces that come from platform::soap.
const QString kSoap12BindingNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap12/");

// Writes one optional, single-valued schema element. The type attribute is a literal "s:" name, so
// it only resolves because describeService binds kXsdNs to the prefix "s"; changing that prefix
// without changing these strings breaks the schema.
void writeStringElement(QXmlStreamWriter &w, const QString &name, bool binary)
{
    w.writeEmptyElement(kXsdNs, QStringLiteral("element"));
    w.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("name"), name);
    w.writeAttribute(QStringLiteral("type"), binary ? QStringLiteral("s:base64Binary") : QStringLiteral("s:string"));
}

// A named element whose complex type is a sequence of the given fields in order. The three end
// elements close sequence, complexType and element, in that order.
void writeWrapper(QXmlStreamWriter &w, const QString &name, const QList<Param> &fields)
{
    w.writeStartElement(kXsdNs, QStringLiteral("element"));
    w.writeAttribute(QStringLiteral("name"), name);
    w.writeStartElement(kXsdNs, QStringLiteral("complexType"));
    w.writeStartElement(kXsdNs, QStringLiteral("sequence"));
    for (const Param &p : fields)
        writeStringElement(w, p.name, p.binary);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
}

// One binding, named service name plus suffix, pointing at the portType "<service>Soap" that
// describeService writes. The ns argument decides whether the inner binding, operation and body
// elements are SOAP 1.1 or 1.2 ones.
void writeBinding(QXmlStreamWriter &w, const ServiceDef &service, const QString &suffix, const QString &ns)
{
    w.writeStartElement(kWsdlNs, QStringLiteral("binding"));
    w.writeAttribute(QStringLiteral("name"), service.name + suffix);
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("tns:") + service.name + QStringLiteral("Soap"));
    w.writeEmptyElement(ns, QStringLiteral("binding"));
    w.writeAttribute(QStringLiteral("transport"), QStringLiteral("http://schemas.xmlsoap.org/soap/http"));
    for (const OperationDef &op : service.operations) {
        w.writeStartElement(kWsdlNs, QStringLiteral("operation"));
        w.writeAttribute(QStringLiteral("name"), op.name);
        w.writeEmptyElement(ns, QStringLiteral("operation"));
        // The action is the service namespace followed by the operation name, e.g.
        // kServiceNamespace + "UploadWebsite".
        w.writeAttribute(QStringLiteral("soapAction"), kServiceNamespace + op.name);
        w.writeAttribute(QStringLiteral("style"), QStringLiteral("document"));
        // Input and output are described alike: a literal body.
        for (const QString &dir : {QStringLiteral("input"), QStringLiteral("output")}) {
            w.writeStartElement(kWsdlNs, dir);
            w.writeEmptyElement(ns, QStringLiteral("body"));
            w.writeAttribute(QStringLiteral("use"), QStringLiteral("literal"));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

// Any status not listed still gets a reason phrase, e.g. 302 gives the line "HTTP/1.1 302 Status".
QByteArray reason(int status)
{
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

QByteArray describeService(const ServiceDef &service, const QString &host)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    // The namespaces are declared before the root element starts, so they appear on definitions
    // and every later element can use the prefixes wsdl, soap, soap12, s and tns.
    w.writeNamespace(kWsdlNs, QStringLiteral("wsdl"));
    w.writeNamespace(kSoapBindingNs, QStringLiteral("soap"));
    w.writeNamespace(kSoap12BindingNs, QStringLiteral("soap12"));
    w.writeNamespace(kXsdNs, QStringLiteral("s"));
    w.writeNamespace(kServiceNamespace, QStringLiteral("tns"));
    w.writeStartElement(kWsdlNs, QStringLiteral("definitions"));
    w.writeAttribute(QStringLiteral("targetNamespace"), kServiceNamespace);

    w.writeStartElement(kWsdlNs, QStringLiteral("types"));
    w.writeStartElement(kXsdNs, QStringLiteral("schema"));
    w.writeAttribute(QStringLiteral("elementFormDefault"), QStringLiteral("qualified"));
    w.writeAttribute(QStringLiteral("targetNamespace"), kServiceNamespace);
    // Each operation gets a request wrapper named after it and a response wrapper "<op>Response"
    // holding one string "<op>Result". These are the names soapAnswer writes, so the two must
    // change together.
    for (const OperationDef &op : service.operations) {
        writeWrapper(w, op.name, op.params);
        writeWrapper(w, op.name + QStringLiteral("Response"), {Param(op.name + QStringLiteral("Result"))});
    }
    w.writeEndElement();
    w.writeEndElement();

    for (const OperationDef &op : service.operations) {
        // Two messages per operation: "<op>SoapIn" for the request element and "<op>SoapOut" for
        // the response element. The portType below refers to them by these names.
        for (const auto &[suffix, element] :
             {std::pair{QStringLiteral("SoapIn"), op.name}, std::pair{QStringLiteral("SoapOut"), op.name + QStringLiteral("Response")}}) {
            w.writeStartElement(kWsdlNs, QStringLiteral("message"));
            w.writeAttribute(QStringLiteral("name"), op.name + suffix);
            w.writeEmptyElement(kWsdlNs, QStringLiteral("part"));
            w.writeAttribute(QStringLiteral("name"), QStringLiteral("parameters"));
            w.writeAttribute(QStringLiteral("element"), QStringLiteral("tns:") + element);
            w.writeEndElement();
        }
    }

    w.writeStartElement(kWsdlNs, QStringLiteral("portType"));
    // This name is the type both bindings point at.
    w.writeAttribute(QStringLiteral("name"), service.name + QStringLiteral("Soap"));
    for (const OperationDef &op : service.operations) {
        w.writeStartElement(kWsdlNs, QStringLiteral("operation"));
        w.writeAttribute(QStringLiteral("name"), op.name);
        w.writeEmptyElement(kWsdlNs, QStringLiteral("input"));
        w.writeAttribute(QStringLiteral("message"), QStringLiteral("tns:") + op.name + QStringLiteral("SoapIn"));
        w.writeEmptyElement(kWsdlNs, QStringLiteral("output"));
        w.writeAttribute(QStringLiteral("message"), QStringLiteral("tns:") + op.name + QStringLiteral("SoapOut"));
        w.writeEndElement();
    }
    w.writeEndElement();

    // Both protocol versions, the SOAP 1.2 one first: clients pick the 1.1 port.
    writeBinding(w, service, QStringLiteral("Soap12"), kSoap12BindingNs);
    writeBinding(w, service, QStringLiteral("Soap"), kSoapBindingNs);

    const QString location = QStringLiteral("http://") + host + QStringLiteral("/services/") + service.name
        + QStringLiteral(".asmx");
    w.writeStartElement(kWsdlNs, QStringLiteral("service"));
    w.writeAttribute(QStringLiteral("name"), service.name);
    // Ports follow the same order as the bindings, and each names its binding as
    // tns:<service><suffix>.
    for (const auto &[suffix, ns] :
         {std::pair{QStringLiteral("Soap12"), kSoap12BindingNs}, std::pair{QStringLiteral("Soap"), kSoapBindingNs}}) {
        w.writeStartElement(kWsdlNs, QStringLiteral("port"));
        w.writeAttribute(QStringLiteral("name"), service.name + suffix);
        w.writeAttribute(QStringLiteral("binding"), QStringLiteral("tns:") + service.name + suffix);
        w.writeEmptyElement(ns, QStringLiteral("address"));
        w.writeAttribute(QStringLiteral("location"), location);
        w.writeEndElement();
    }
    w.writeEndElement();

    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

bool readCall(const QByteArray &body, Call *call, QString *error)
{
    QXmlStreamReader r(body);
    // A small state machine. The first element must be the envelope, and its Body must follow. The
    // Body's first child element is the operation, and that element's children are the arguments.
    enum { Outside, InEnvelope, InBody, InOperation } where = Outside;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (where == Outside && r.namespaceUri() == kEnvelopeNs && r.name() == QLatin1String("Envelope")) {
                where = InEnvelope;
            } else if (where == InEnvelope && r.namespaceUri() == kEnvelopeNs && r.name() == QLatin1String("Body")) {
                where = InBody;
            } else if (where == InBody) {
                // Only the local name is taken: the operation element's namespace is not checked.
                call->operation = r.name().toString();
                where = InOperation;
            } else if (where == InOperation) {
                // Names and values are appended in the order sent, so an empty Call gives
                // positional arguments starting at 0.
                call->names << r.name().toString();
                // readElementText consumes everything up to the argument's own end element, nested
                // children's text included. The next token is therefore either the next argument
                // or the operation's end.
                call->values << r.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (where == InEnvelope) {
                // Any element of the envelope other than Body is skipped whole.
                r.skipCurrentElement(); // a SOAP header
            } else {
                *error = QStringLiteral("not a SOAP envelope");
                // Reached only when the first element is not the envelope.
                return false;
            }
        } else if (token == QXmlStreamReader::EndElement && where == InOperation) {
            // Reading stops at the operation's end. Whatever follows is never parsed, so it cannot
            // cause an error below.
            break;
        }
    }
    if (r.hasError()) {
        *error = r.errorString();
        return false;
    }
    // For example, an empty Body, or an empty input with no elements at all.
    if (call->operation.isEmpty()) {
        *error = QStringLiteral("the message names no operation");
        return false;
    }
    return true;
}

QByteArray soapAnswer(const QString &operation, const QString &answer)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    platform::soap::writeEnvelopeStart(w);
    // The response element declares the service namespace as its default, so the unprefixed Result
    // element inside it is in that namespace too.
    w.writeStartElement(operation + QStringLiteral("Response"));
    w.writeDefaultNamespace(kServiceNamespace);
    w.writeStartElement(operation + QStringLiteral("Result"));
    platform::soap::writeLiteralText(w, answer);
    platform::soap::writeEnvelopeEnd(w);
    return out;
}

QByteArray soapFault(const QString &code, const QString &text)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    platform::soap::writeEnvelopeStart(w);
    w.writeStartElement(kEnvelopeNs, QStringLiteral("Fault"));
    // The code gets the "soap:" prefix, e.g. "Client" becomes "soap:Client".
    w.writeTextElement(QStringLiteral("faultcode"), QStringLiteral("soap:") + code);
    w.writeTextElement(QStringLiteral("faultstring"), text);
    platform::soap::writeEnvelopeEnd(w);
    return out;
}

QByteArray formatAnswer(const Answer &a, bool head)
{
    // The status line always says HTTP/1.1, with the reason phrase looked up above.
    QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reason(a.status) + "\r\n";
    if (!a.contentType.isEmpty())
        out += "Content-Type: " + a.contentType + "\r\n";
    // A declared length of zero or more replaces the body's size. For example, a 10-byte body with
    // declaredLength 100 announces 100 bytes and sends only 10. The default of -1 announces the
    // real size.
    out += "Content-Length: " + QByteArray::number(a.declaredLength >= 0 ? a.declaredLength : a.body.size()) + "\r\n";
    // Every answer closes its connection, so each connection carries one request.
    out += "Cache-Control: private\r\nConnection: close\r\n\r\n";
    // For a HEAD request the headers, including the body's length, go out without the body.
    if (!head)
        out += a.body;
    return out;
}

} // namespace standin
