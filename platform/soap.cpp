/*
 * Implements a blocking SOAP 1.1 document/literal client. A service description is fetched,
 * checked against size and count bounds, parsed into a small element tree and reduced to a
 * ServiceDescription holding the endpoint and the operations. A call then builds a request
 * envelope from that description, posts it and reduces the answer to one text. exceededBound and
 * parseTree guard every incoming document before and during parsing, and Node gives the readers a
 * namespace-aware child lookup. SoapClient::init must run before call: it sets m_ready and starts
 * the deadline that both the description fetch and the later call draw their time-outs from.
 */
#include "platform/soap.h"

#include "platform/http.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <atomic>
#include <memory>
#include <vector>

namespace platform::soap {
namespace {

// Documents nested deeper than this are refused: no description or answer of a service comes
// near it, and a hostile one must not cost unbounded memory or time.
constexpr int kMaxDepth = 256;

// Scans a document's bytes before it is parsed: the number of elements (a "<" that opens a
// start tag; character data cannot hold a "<" unescaped) and of attributes (an "=" inside a tag,
// outside quoted values). Answers the bound that is passed, or "" when the document stays within
// them; a tree is built only then, so a hostile document cannot make the reader allocate per
// element or attribute without limit.
QString exceededBound(const QByteArray &doc)
{
    // The size is checked first so that no larger body is scanned at all; kMaxDocumentBytes is 16
    // MiB.
    if (doc.size() > kMaxDocumentBytes)
        return QStringLiteral("the document is larger than %1 bytes").arg(kMaxDocumentBytes);
    // Counted from the raw bytes: for example <a x='1' y="2"><b/></a> gives 2 elements and 2
    // attributes, while an "=" inside a quoted value, as in x='a=b', is swallowed by the Quoted
    // state and not counted.
    qsizetype elements = 0, attributes = 0;
    // Text lies between tags, Tag inside angle brackets, Quoted inside an attribute value, which
    // is ended only by the same quote character that opened it (kept in quote).
    enum { Text, Tag, Quoted } state = Text;
    char quote = 0;
    const qsizetype n = doc.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = doc[i];
        if (c == '<') {
            // Never inside a well-formed value: whatever came before, a tag starts here.
            const char next = i + 1 < n ? doc[i + 1] : '\0';
            // End tags "</", comments, CDATA and declarations "<!", and processing instructions
            // "<?" open no element and are not counted; with kMaxElements at 20000, the 20001st
            // start tag fails.
            if (next != '/' && next != '!' && next != '?' && ++elements > kMaxElements)
                return QStringLiteral("the document holds more than %1 elements").arg(kMaxElements);
            state = Tag;
        } else if (state == Tag) {
            if (c == '"' || c == '\'') {
                quote = c;
                state = Quoted;
            } else if (c == '=') {
                // Attributes share the element bound; namespace declarations count too, since they
                // are also written with "=".
                if (++attributes > kMaxElements)
                    return QStringLiteral("the document holds more than %1 attributes").arg(kMaxElements);
            } else if (c == '>') {
                state = Text;
            }
        } else if (state == Quoted && c == quote) {
            state = Tag;
        }
    }
    // An empty string means the document is within bounds; parseTree tells the cases apart with
    // isEmpty.
    return {};
}

// A small element tree read with QXmlStreamReader: enough to walk a description or an answer.
struct Node {
    // Copying is deleted because children are owned through unique_ptr; the readers walk the tree
    // through const Node pointers.
    Node() = default;
    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;
    // Frees the subtree without recursion, so that no document's depth can exhaust the stack.
    ~Node()
    {
        // Children are detached into a work list, and each popped node gives up its own children
        // before it is destroyed, so its destructor finds an empty vector and destruction never
        // nests more than one level.
        std::vector<std::unique_ptr<Node>> pending = std::move(children);
        while (!pending.empty()) {
            std::unique_ptr<Node> n = std::move(pending.back());
            pending.pop_back();
            for (auto &c : n->children)
                pending.push_back(std::move(c));
            n->children.clear();
        }
    }

    // The namespace URI as resolved by the reader, not the prefix; lookups compare it with the
    // constants in soap.h.
    QString ns;
    QString name; // local name
    QXmlStreamAttributes attributes;
    // All character data directly inside the element, including whitespace between child elements,
    // is concatenated here; readAnswer trims where that matters.
    QString text; // character data directly inside the element
    std::vector<std::unique_ptr<Node>> children;

    // Looked up by unqualified name; an absent attribute gives an empty string.
    QString attr(const QString &n) const { return attributes.value(n).toString(); }
    bool is(const QString &nsUri, const QString &local) const { return ns == nsUri && name == local; }
    // Only direct children are searched, in document order.
    std::vector<const Node *> all(const QString &nsUri, const QString &local) const
    {
        std::vector<const Node *> out;
        for (const auto &c : children)
            if (c->is(nsUri, local))
                out.push_back(c.get());
        return out;
    }
    const Node *first(const QString &nsUri, const QString &local) const
    {
        for (const auto &c : children)
            if (c->is(nsUri, local))
                return c.get();
        return nullptr;
    }
    // The first child element of any name, used for the response element inside a SOAP body.
    const Node *firstElement() const { return children.empty() ? nullptr : children.front().get(); }
    // The child of that kind whose "name" is name; the last one when several are.
    const Node *named(const QString &nsUri, const QString &local, const QString &name) const
    {
        // Because the loop keeps overwriting found, a duplicated name resolves to the later
        // declaration.
        const Node *found = nullptr;
        for (const Node *c : all(nsUri, local))
            if (c->attr(QStringLiteral("name")) == name)
                found = c;
        return found;
    }
};

// Parses a whole document; answers the root, or null with the reader's error in *error.
std::unique_ptr<Node> parseTree(const QByteArray &doc, QString *error)
{
    *error = exceededBound(doc);
    // Bounds fail before QXmlStreamReader sees the bytes, so a refused document allocates no
    // nodes.
    if (!error->isEmpty())
        return nullptr;
    QXmlStreamReader r(doc);
    std::unique_ptr<Node> root;
    // Non-owning pointers to the open elements, innermost last; ownership lies in root and in each
    // parent's children.
    std::vector<Node *> stack;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            // The stack holds the open ancestors, so with 256 already open the 257th nested start
            // tag is refused.
            if (stack.size() >= std::size_t(kMaxDepth)) {
                *error = QStringLiteral("the document is nested deeper than %1 elements (line %2, column %3)")
                             .arg(kMaxDepth)
                             .arg(r.lineNumber())
                             .arg(r.columnNumber());
                return nullptr;
            }
            auto n = std::make_unique<Node>();
            // namespaceUri is the resolved URI, so whichever prefixes such as "soap:" or "wsdl:" a
            // document chooses do not matter.
            n->ns = r.namespaceUri().toString();
            n->name = r.name().toString();
            n->attributes = r.attributes();
            // The raw pointer is taken before n is moved into its owner, after which n is empty.
            Node *raw = n.get();
            // The first start element becomes the root; every later one is attached under the
            // innermost open element.
            if (stack.empty()) {
                root = std::move(n);
            } else {
                stack.back()->children.push_back(std::move(n));
            }
            stack.push_back(raw);
            break;
        }
        case QXmlStreamReader::DTD:
            // SOAP 1.1 messages and service descriptions carry no document type declaration. Its
            // entities would be expanded after the bounds above were counted over the raw bytes
            // (a few kilobytes of references can stand for gigabytes of elements): refused here,
            // before the first reference is read.
            *error = QStringLiteral("the document carries a document type declaration (line %1, column %2)")
                         .arg(r.lineNumber())
                         .arg(r.columnNumber());
            return nullptr;
        case QXmlStreamReader::EndElement:
            // The reader pairs each EndElement with an earlier StartElement, so this pops exactly
            // the element it closes.
            stack.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Character data outside any element has nowhere to go and is dropped.
            if (!stack.empty())
                stack.back()->text += r.text();
            break;
        default:
            break;
        }
    }
    // A reader error is reported with its position; otherwise a missing root is reported as an
    // empty document.
    if (r.hasError() || !root) {
        *error = r.hasError() ? QStringLiteral("%1 (line %2, column %3)")
                                    .arg(r.errorString())
                                    .arg(r.lineNumber())
                                    .arg(r.columnNumber())
                              : QStringLiteral("the document is empty");
        return nullptr;
    }
    return root;
}

QString localPart(const QString &qname)
{
    // Example: "tns:GetPrice" gives "GetPrice", and "GetPrice" without a prefix is returned whole;
    // the prefix is dropped without resolving it to a namespace.
    const qsizetype colon = qname.indexOf(QLatin1Char(':'));
    return colon < 0 ? qname : qname.mid(colon + 1);
}

[[noreturn]] void wsdlError(const QString &what)
{
    // Every description failure carries the "WSDLReader: " prefix that soap.h tells callers to
    // test for.
    throw VbError(errServiceCall, QStringLiteral("WSDLReader: ") + what);
}

// Call-side failures share errServiceCall; each caller's text carries its own prefix such as
// "SoapReader" or "Connector".
[[noreturn]] void callError(const QString &what) { throw VbError(errServiceCall, what); }

// A schema element declaration with the schema it belongs to.
struct Declared {
    // Points into the description's tree, so it is valid only while that tree lives;
    // readDescription keeps the tree alive throughout.
    const Node *node = nullptr;
    QString targetNamespace;
    // True when the declaring schema has elementFormDefault="qualified", which decides how
    // buildRequest places the parameters in namespaces.
    bool qualified = false;
};

// Top-level schema declarations gathered over every schema of the description and keyed by
// unprefixed name; a later declaration of the same name replaces an earlier one, since
// QMap::insert overwrites.
struct Schemas {
    QMap<QString, Declared> elements;     // top-level xsd:element by name
    QMap<QString, const Node *> types;    // top-level xsd:complexType by name

    // The child elements of a complex type, in order (xsd:sequence or xsd:all).
    std::vector<const Node *> fields(const Node *element) const
    {
        // An anonymous complexType nested in the element takes precedence over its type attribute.
        const Node *type = element->first(kXsdNs, QStringLiteral("complexType"));
        if (!type) {
            const QString typeName = localPart(element->attr(QStringLiteral("type")));
            // Named types are looked up by local name only; an unknown or built-in type such as
            // xsd:string yields null and so no fields.
            type = types.value(typeName, nullptr);
        }
        std::vector<const Node *> out;
        if (!type)
            return out;
        // sequence is tried before all, and only the first group found is read; an element with
        // neither gives no fields.
        for (const QString &group : {QStringLiteral("sequence"), QStringLiteral("all")}) {
            if (const Node *g = type->first(kXsdNs, group)) {
                // Only element children directly under the group are taken, in document order, and
                // that order becomes the argument order.
                for (const Node *e : g->all(kXsdNs, QStringLiteral("element")))
                    out.push_back(e);
                break;
            }
        }
        return out;
    }
};

bool isXmlChar(char32_t c)
{
    // The Char production of XML 1.0: tab, line feed, carriage return and the ranges shown, which
    // leave out the other control characters, the surrogate code points, U+FFFE and U+FFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Writes an argument's text with writeLiteralText; a character that XML cannot carry is refused.
void writeText(QXmlStreamWriter &w, const QString &text, int argNumber)
{
    // On code points, a valid surrogate pair is checked as the one character it encodes: U+1F600
    // passes, while U+0001 fails and is reported as "U+0001".
    const QList<uint> codes = text.toUcs4();
    for (uint c : codes) {
        if (!isXmlChar(c))
            callError(QStringLiteral("SoapMapper: argument %1 holds a character that cannot be sent (U+%2)")
                          .arg(argNumber)
                          .arg(c, 4, 16, QLatin1Char('0')));
    }
    // A lone surrogate does not survive toUcs4 as itself; refuse it too.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && !(i + 1 < text.size() && text.at(i + 1).isLowSurrogate()))
            callError(QStringLiteral("SoapMapper: argument %1 holds a character that cannot be sent").arg(argNumber));
        if (ch.isLowSurrogate() && !(i > 0 && text.at(i - 1).isHighSurrogate()))
            callError(QStringLiteral("SoapMapper: argument %1 holds a character that cannot be sent").arg(argNumber));
    }
    // Only text that passed both checks reaches the writer, with its carriage returns kept.
    writeLiteralText(w, text);
}

// Milliseconds, so 120000 is 120 s; it is atomic so that a limit set on one thread is seen by init
// on another.
std::atomic<long> g_callLimitMs{120000};

// A request whose whole transfer ends by the deadline.
http::Request limitedRequest(const QString &url, const QDeadlineTimer &deadline)
{
    http::Request req;
    req.url = url;
    // remainingTime answers 0 once the deadline has passed; the floor keeps the total time-out at
    // no less than 1 ms.
    req.timeouts.totalMs = std::max<qint64>(1, deadline.remainingTime());
    // The same cap as the parser's; init and call report a TooLarge outcome as an oversized
    // document.
    req.maxBodyBytes = kMaxDocumentBytes;
    return req;
}

QString httpFailure(const http::Response &r)
{
    // The "Connection time out" wording is what soap.h tells callers to look for on a time-out.
    if (r.outcome == http::Outcome::TimedOut)
        return QStringLiteral("Connection time out (%1)").arg(r.error);
    return QStringLiteral("%1 (%2)").arg(http::outcomeName(r.outcome), r.error);
}

} // namespace

long serviceCallLimitMs() { return g_callLimitMs.load(); }
// Stored as given; init raises a limit of zero or below to a 1 ms deadline.
void setServiceCallLimitMs(long ms) { g_callLimitMs.store(ms); }

QStringList ServiceDescription::parameterNames(const QString &operation) const
{
    QStringList out;
    // An unknown operation gives a default Operation and so an empty list.
    for (const Parameter &p : operations.value(operation).parameters)
        out << p.name;
    return out;
}

ServiceDescription readDescription(const QByteArray &document)
{
    QString parseError;
    const std::unique_ptr<Node> root = parseTree(document, &parseError);
    // parseError carries the bound or reader message, with line and column where the reader gave
    // them.
    if (!root)
        wsdlError(QStringLiteral("the service description cannot be read: ") + parseError);
    // The root must be definitions in the WSDL 1.1 namespace; the same local name in another
    // namespace is refused.
    if (!root->is(kWsdlNs, QStringLiteral("definitions")))
        wsdlError(QStringLiteral("the document is not a service description (root element \"%1\")").arg(root->name));

    ServiceDescription d;
    d.targetNamespace = root->attr(QStringLiteral("targetNamespace"));

    Schemas schemas;
    // Every schema under every types element is merged into one set of names; each element keeps
    // its own schema's targetNamespace and form default in Declared.
    for (const Node *types : root->all(kWsdlNs, QStringLiteral("types"))) {
        for (const Node *schema : types->all(kXsdNs, QStringLiteral("schema"))) {
            const QString tns = schema->attr(QStringLiteral("targetNamespace"));
            const bool qualified = schema->attr(QStringLiteral("elementFormDefault")) == QLatin1String("qualified");
            for (const Node *e : schema->all(kXsdNs, QStringLiteral("element")))
                schemas.elements.insert(e->attr(QStringLiteral("name")), Declared{e, tns, qualified});
            for (const Node *t : schema->all(kXsdNs, QStringLiteral("complexType")))
                schemas.types.insert(t->attr(QStringLiteral("name")), t);
        }
    }

    // message name -> element of its (single) document/literal part
    QMap<QString, QString> messages;
    // Only the first part of each message is read, and only its element attribute, as
    // document/literal uses; a part without one maps to an empty element name.
    for (const Node *m : root->all(kWsdlNs, QStringLiteral("message"))) {
        const Node *part = m->first(kWsdlNs, QStringLiteral("part"));
        if (part)
            messages.insert(m->attr(QStringLiteral("name")), localPart(part->attr(QStringLiteral("element"))));
    }

    // The SOAP 1.1 port: its endpoint and binding.
    QString bindingName;
    // Only ports carrying an address in the SOAP 1.1 binding namespace qualify; the first such
    // port across all services wins and later ones are ignored.
    for (const Node *service : root->all(kWsdlNs, QStringLiteral("service"))) {
        for (const Node *port : service->all(kWsdlNs, QStringLiteral("port"))) {
            const Node *address = port->first(kSoapBindingNs, QStringLiteral("address"));
            if (address && bindingName.isEmpty()) {
                bindingName = localPart(port->attr(QStringLiteral("binding")));
                d.endpoint = address->attr(QStringLiteral("location"));
            }
        }
    }
    // A port whose address has no location leaves endpoint empty and is refused here too.
    if (bindingName.isEmpty() || d.endpoint.isEmpty())
        wsdlError(QStringLiteral("the service description names no SOAP 1.1 port"));

    // Binding and port type are found by local name, with the prefix of each reference dropped.
    const Node *binding = root->named(kWsdlNs, QStringLiteral("binding"), bindingName);
    if (!binding)
        wsdlError(QStringLiteral("the binding \"%1\" is missing").arg(bindingName));
    const QString portTypeName = localPart(binding->attr(QStringLiteral("type")));
    const Node *portType = root->named(kWsdlNs, QStringLiteral("portType"), portTypeName);
    if (!portType)
        wsdlError(QStringLiteral("the port type \"%1\" is missing").arg(portTypeName));
    // A missing soap binding element or a missing style is taken as document style; any other
    // style value is refused.
    if (const Node *sb = binding->first(kSoapBindingNs, QStringLiteral("binding"))) {
        const QString style = sb->attr(QStringLiteral("style"));
        if (!style.isEmpty() && style != QLatin1String("document"))
            wsdlError(QStringLiteral("the binding style \"%1\" is not supported").arg(style));
    }

    // Operations come from the binding, not the port type, so an abstract operation that the
    // binding does not list is not offered.
    for (const Node *bop : binding->all(kWsdlNs, QStringLiteral("operation"))) {
        Operation op;
        op.name = bop->attr(QStringLiteral("name"));
        if (const Node *so = bop->first(kSoapBindingNs, QStringLiteral("operation")))
            op.soapAction = so->attr(QStringLiteral("soapAction"));

        // Each bound operation must have its abstract definition, or the whole description is
        // refused.
        const Node *pop = portType->named(kWsdlNs, QStringLiteral("operation"), op.name);
        if (!pop)
            wsdlError(QStringLiteral("the operation \"%1\" has no abstract definition").arg(op.name));
        const Node *input = pop->first(kWsdlNs, QStringLiteral("input"));
        const Node *output = pop->first(kWsdlNs, QStringLiteral("output"));
        if (!input || !output)
            wsdlError(QStringLiteral("the operation \"%1\" lacks its input or output").arg(op.name));

        // Message names resolve through messages to element names; a message not in the map gives
        // an empty name.
        const QString inElement = messages.value(localPart(input->attr(QStringLiteral("message"))));
        const QString outElement = messages.value(localPart(output->attr(QStringLiteral("message"))));
        if (!schemas.elements.contains(inElement) || !schemas.elements.contains(outElement))
            wsdlError(QStringLiteral("the messages of the operation \"%1\" are not described").arg(op.name));

        const Declared in = schemas.elements.value(inElement);
        // The request element fixes the body element, its namespace and whether its children are
        // qualified.
        op.elementName = inElement;
        op.elementNamespace = in.targetNamespace;
        op.qualified = in.qualified;
        for (const Node *field : schemas.fields(in.node)) {
            Parameter p;
            p.name = field->attr(QStringLiteral("name"));
            // A parameter of type base64Binary, under any prefix, is sent as base64 even when its
            // argument is a text.
            p.binary = localPart(field->attr(QStringLiteral("type"))) == QLatin1String("base64Binary");
            // An unnamed field could not be written as an element, so the whole description is
            // refused.
            if (p.name.isEmpty())
                wsdlError(QStringLiteral("a parameter of the operation \"%1\" has no name").arg(op.name));
            op.parameters << p;
        }
        // The first field of the response element names the result; with none, resultName stays
        // empty and readAnswer falls back to the first child.
        const std::vector<const Node *> outFields = schemas.fields(schemas.elements.value(outElement).node);
        if (!outFields.empty())
            op.resultName = outFields.front()->attr(QStringLiteral("name"));
        // A later binding operation of the same name replaces an earlier one.
        d.operations.insert(op.name, op);
    }
    return d;
}

QByteArray buildRequest(const Operation &op, const QList<Arg> &args)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    writeEnvelopeStart(w);
    // Example: with qualified set, <GetPrice xmlns="urn:x"><item>…</item></GetPrice>, where the
    // unprefixed parameter elements inherit the default namespace.
    if (op.qualified) {
        // The parameters share the operation element's namespace: make it the default one.
        w.writeStartElement(op.elementName);
        w.writeDefaultNamespace(op.elementNamespace);
    } else {
        // Unqualified: only the operation element is namespaced, under the prefix "m", and the
        // parameter elements below it are written in no namespace.
        w.writeNamespace(op.elementNamespace, QStringLiteral("m"));
        w.writeStartElement(op.elementNamespace, op.elementName);
    }
    // Arguments are matched to parameters by position; call makes sure both counts are equal
    // before building.
    for (qsizetype i = 0; i < op.parameters.size(); ++i) {
        const Parameter &p = op.parameters[i];
        const Arg &a = args[i];
        w.writeStartElement(p.name);
        // Bytes are always sent as base64, whatever the declared type of the parameter.
        if (a.isBytes()) {
            w.writeCharacters(QString::fromLatin1(a.bytes().toBase64()));
        } else if (p.binary) {
            // A text for a binary parameter is encoded as UTF-8 first: "hi" becomes "aGk=".
            w.writeCharacters(QString::fromLatin1(a.text().toUtf8().toBase64()));
        } else {
            // Argument numbers in error messages count from 1.
            writeText(w, a.text(), int(i + 1));
        }
        w.writeEndElement();
    }
    // Closes the operation element, Body and Envelope together.
    writeEnvelopeEnd(w);
    return out;
}

void writeEnvelopeStart(QXmlStreamWriter &w)
{
    w.writeStartDocument();
    // The prefix is declared on the next start element, Envelope, so Body and everything inside it
    // can use it.
    w.writeNamespace(kEnvelopeNs, QStringLiteral("soap"));
    w.writeStartElement(kEnvelopeNs, QStringLiteral("Envelope"));
    w.writeStartElement(kEnvelopeNs, QStringLiteral("Body"));
}

void writeLiteralText(QXmlStreamWriter &w, const QString &text)
{
    // Example: "a\r\nb" splits into "a" and "\nb" and is written as "a", &#13;, "\nb"; a text of
    // only "\r" gives two empty pieces and so just the reference.
    const QStringList pieces = text.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            w.writeEntityReference(QStringLiteral("#13"));
        // Empty pieces are skipped, so a leading, trailing or doubled carriage return writes only
        // references.
        if (!pieces[i].isEmpty())
            w.writeCharacters(pieces[i]);
    }
}

void writeEnvelopeEnd(QXmlStreamWriter &w)
{
    // Ending the document closes what is still open.
    w.writeEndDocument();
}

void SoapClient::init(const QString &descriptionAddress)
{
    // Cleared first so that a thrown failure leaves the client refusing call, even after an
    // earlier success.
    m_ready = false;
    // The same deadline bounds the call that follows, so a slow description leaves less time for
    // the operation.
    m_deadline = QDeadlineTimer(std::max(1L, serviceCallLimitMs()));
    const http::Response r = http::get(limitedRequest(descriptionAddress, m_deadline));
    // Tested before complete() so that an oversized description is reported with the size bound
    // rather than as a transport failure.
    if (r.outcome == http::Outcome::TooLarge)
        wsdlError(QStringLiteral("the service description %1 is larger than %2 bytes")
                      .arg(descriptionAddress)
                      .arg(kMaxDocumentBytes));
    if (!r.complete())
        wsdlError(QStringLiteral("loading the service description %1 failed: %2").arg(descriptionAddress, httpFailure(r)));
    // Only status 200 is accepted; any other status is refused, 2xx codes included.
    if (r.status != 200)
        wsdlError(QStringLiteral("loading the service description %1 failed: HTTP status %2")
                      .arg(descriptionAddress)
                      .arg(r.status));
    if (r.body.isEmpty())
        wsdlError(QStringLiteral("the service description %1 is empty").arg(descriptionAddress));
    // readDescription may throw, in which case m_ready stays false.
    m_description = readDescription(r.body);
    m_ready = true;
}

QString SoapClient::call(const QString &operation, const QList<Arg> &args) const
{
    if (!m_ready)
        callError(QStringLiteral("Client: the client has not been initialised"));
    const auto it = m_description.operations.constFind(operation);
    if (it == m_description.operations.constEnd())
        throw VbError(errUnknownOperation,
                      QStringLiteral("Object doesn't support this property or method: %1").arg(operation));
    const Operation &op = *it;
    // The count is checked before building, so buildRequest's positional indexing stays within
    // args.
    if (args.size() != op.parameters.size())
        throw VbError(errWrongArgumentCount,
                      QStringLiteral("Wrong number of arguments: %1 takes %2, %3 given")
                          .arg(operation)
                          .arg(op.parameters.size())
                          .arg(args.size()));

    // Built before the deadline check, so an argument that XML cannot carry is reported even when
    // the time has run out.
    const QByteArray body = buildRequest(op, args);
    if (m_deadline.hasExpired())
        callError(QStringLiteral("Connector: %1 failed: Connection time out (the call took longer than %2 ms)")
                      .arg(operation)
                      .arg(serviceCallLimitMs()));
    http::Request req = limitedRequest(m_description.endpoint, m_deadline);
    // The action goes in double quotes, as SOAP 1.1 sends it: urn:Add is sent as "urn:Add".
    req.headers << http::Header("SOAPAction", '"' + op.soapAction.toUtf8() + '"');
    const http::Response r = http::post(req, body, "text/xml; charset=utf-8");
    if (r.outcome == http::Outcome::TooLarge)
        callError(QStringLiteral("SoapReader: the answer to %1 is larger than %2 bytes").arg(operation).arg(kMaxDocumentBytes));
    if (!r.complete())
        callError(QStringLiteral("Connector: %1 failed: %2").arg(operation, httpFailure(r)));

    // The status is passed on unchecked so that readAnswer can report a fault carried in an error
    // answer by its fault text.
    return readAnswer(operation, op.resultName, r.status, r.body);
}

QString readAnswer(const QString &operation, const QString &resultName, long status, const QByteArray &body)
{
    QString parseError;
    // An empty body is not parsed; it is reported below as empty rather than with a parse error.
    const std::unique_ptr<Node> root = body.isEmpty() ? nullptr : parseTree(body, &parseError);
    // Body counts only inside a root Envelope in the SOAP 1.1 envelope namespace.
    const Node *bodyNode = root && root->is(kEnvelopeNs, QStringLiteral("Envelope"))
        ? root->first(kEnvelopeNs, QStringLiteral("Body"))
        : nullptr;
    if (bodyNode) {
        // A fault is looked for before the status, since SOAP 1.1 answers a fault with status 500:
        // such an answer gives "SoapFault: text (code)" rather than "HTTP status 500".
        if (const Node *fault = bodyNode->first(kEnvelopeNs, QStringLiteral("Fault"))) {
            QString faultString, faultCode;
            // faultstring and faultcode are matched by local name in any namespace and trimmed; a
            // missing one leaves its slot empty.
            for (const auto &c : fault->children) {
                if (c->name == QLatin1String("faultstring"))
                    faultString = c->text.trimmed();
                else if (c->name == QLatin1String("faultcode"))
                    faultCode = c->text.trimmed();
            }
            callError(QStringLiteral("SoapFault: %1 (%2)").arg(faultString, faultCode));
        }
    }
    if (status != 200)
        callError(QStringLiteral("Connector: %1 answered HTTP status %2").arg(operation).arg(status));
    // Reached only with status 200; the message tells an empty body from one that did not parse or
    // held no envelope, adding the parser's text when there is one.
    if (!bodyNode) {
        callError(body.isEmpty() ? QStringLiteral("SoapReader: the answer to %1 is empty").arg(operation)
                                   : QStringLiteral("SoapReader: the answer to %1 is not a SOAP message%2")
                                         .arg(operation, parseError.isEmpty() ? QString() : QStringLiteral(" (") + parseError + QLatin1Char(')')));
    }
    // The first element inside Body is taken as the response wrapper, whatever its name.
    const Node *response = bodyNode->firstElement();
    if (!response)
        callError(QStringLiteral("SoapReader: the answer to %1 holds no result").arg(operation));
    const Node *result = nullptr;
    // The loop keeps the last child named resultName; without a match, the first child stands in.
    for (const auto &c : response->children)
        if (c->name == resultName)
            result = c.get();
    if (!result && !response->children.empty())
        result = response->children.front().get();
    // A result left out stands for an empty text (a null string is sent that way).
    return result ? result->text : QString();
}

QString callOperation(const QString &descriptionAddress, const QString &operation, const QList<Arg> &args)
{
    // A fresh client each time, so its deadline covers exactly this description fetch and this one
    // operation.
    SoapClient client;
    client.init(descriptionAddress);
    return client.call(operation, args);
}

} // namespace platform::soap
