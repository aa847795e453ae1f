#pragma once
// The SOAP client of the maker's web services.
//
// A client reads the service description (WSDL) at the service address: the target namespace,
// the endpoint of the SOAP 1.1 port, and for each operation its SOAPAction and the names and
// order of its parameters from the document/literal schema. A call sends one SOAP 1.1
// document/literal request with the arguments in that order (texts as they are, byte arrays
// as base64) and returns the operation's one text answer.
//
// Everything is blocking, on the calling thread, over platform/http (so http_proxy and the
// time-outs apply). Failures are thrown as platform::VbError:
//   - the description cannot be fetched or read: the description text contains "WSDLReader";
//   - a time-out of the call: the description text contains "Connection time out";
//   - an unknown operation: 438; a wrong number of arguments: 450;
//   - every other failure of the transport or of the answer: errServiceCall.
#include "platform/error.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <variant>

QT_FORWARD_DECLARE_CLASS(QXmlStreamWriter)

namespace platform::soap {

// The namespaces of service descriptions and SOAP 1.1 messages.
inline const QString kWsdlNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");
inline const QString kSoapBindingNs = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/");
inline const QString kXsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
inline const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// The number of transport and answer failures.
inline constexpr int errServiceCall = 440;
inline constexpr int errUnknownOperation = 438;
inline constexpr int errWrongArgumentCount = 450;

// One argument of an operation: a text, or bytes (a byte array is sent as base64).
class Arg {
public:
    Arg(const QString &text) : m_value(text) {}
    Arg(const QByteArray &bytes) : m_value(bytes) {}
    bool isBytes() const { return std::holds_alternative<QByteArray>(m_value); }
    QString text() const { return isBytes() ? QString() : std::get<QString>(m_value); }
    QByteArray bytes() const { return isBytes() ? std::get<QByteArray>(m_value) : QByteArray(); }

private:
    std::variant<QString, QByteArray> m_value;
};

struct Parameter {
    QString name;
    bool binary = false; // xsd:base64Binary
};

struct Operation {
    QString name;
    QString soapAction;
    QString elementName;      // the request element of the body
    QString elementNamespace; // the namespace of the request element
    bool qualified = true;    // parameter elements are in elementNamespace (elementFormDefault)
    QList<Parameter> parameters;
    QString resultName;       // the answer element inside the response element
};

struct ServiceDescription {
    QString targetNamespace;
    QString endpoint;
    QMap<QString, Operation> operations; // by operation name

    QStringList parameterNames(const QString &operation) const;
};

// Bounds of a service description and of an answer, checked before either is parsed: a larger
// document, or one with more elements or more attributes, is refused as a failure of its kind.
// So is any document type declaration, before its entities could be expanded.
inline constexpr qsizetype kMaxDocumentBytes = 16 * 1024 * 1024;
inline constexpr qsizetype kMaxElements = 20000;

// The limit on one whole service call, description and operation together (120 s unless set;
// tests shorten it). Past it the call fails as a time-out.
long serviceCallLimitMs();
void setServiceCallLimitMs(long ms);

// Reads a service description. Throws VbError (errServiceCall, "WSDLReader: ...") when the
// document is not a readable description with a SOAP 1.1 port, or passes the bounds above.
ServiceDescription readDescription(const QByteArray &document);

class SoapClient {
public:
    // Fetches and reads the description at the address. Failure: "WSDLReader" in the text.
    // The service-call limit starts here and covers the call that follows.
    void init(const QString &descriptionAddress);
    bool isInitialised() const { return m_ready; }
    const ServiceDescription &description() const { return m_description; }

    // Calls an operation by name with its arguments in order; returns its text answer.
    QString call(const QString &operation, const QList<Arg> &args) const;

private:
    ServiceDescription m_description;
    bool m_ready = false;
    QDeadlineTimer m_deadline;
};

// Reads the answer to an operation (its HTTP status and body): the text of the result element
// (resultName, else the first child of the response element). Throws VbError (errServiceCall)
// for a SOAP fault, an error status, a body that is not a SOAP message or passes the bounds.
QString readAnswer(const QString &operation, const QString &resultName, long status, const QByteArray &body);

// One whole call as every caller makes it: a new client, initialised at the address, one
// operation called.
QString callOperation(const QString &descriptionAddress, const QString &operation, const QList<Arg> &args);

// The request body a call sends (for tests and diagnostics). Throws VbError when an argument
// holds a character that XML cannot carry.
QByteArray buildRequest(const Operation &op, const QList<Arg> &args);

// Writing a SOAP message, for the requests here and for whatever answers them: the document
// with the envelope and its body open (prefix "soap")...
void writeEnvelopeStart(QXmlStreamWriter &w);
// ... the body's content, its texts written so that they read back unchanged: a carriage
// return goes as a character reference, since a parser turns a literal one into a line feed ...
void writeLiteralText(QXmlStreamWriter &w, const QString &text);
// ... and the end: every element still open closed, and the document.
void writeEnvelopeEnd(QXmlStreamWriter &w);

} // namespace platform::soap
