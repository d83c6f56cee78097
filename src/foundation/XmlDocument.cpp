/*
 * Reads XML under limits on size and nesting, either into plain XmlElement trees or into a
 * wxXmlDocument. ReadXmlElements builds its tree directly from expat's callbacks. LoadXmlDocument
 * first runs CheckXmlDocument over the same bytes, a pass that keeps nothing but a depth count, so
 * that the wx loader receives only documents that passed it; LoadXmlFile puts reading the file in
 * front. A refusal is a translated phrase, and the caller's tree or document is then left empty.
 */
#include "foundation/XmlDocument.h"

#include "platform/RegularFile.h"

#include <expat.h>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <memory>
#include <type_traits>

namespace qvt {

namespace {

// State for the handlers of CheckXmlDocument. tooDeep tells a stop for depth from a syntax error,
// since XML_Parse reports both as a failure.
struct DepthWalk {
    XML_Parser parser;
    int depth = 0;
    bool tooDeep = false;
};

void XMLCALL EnterElement(void* data, const XML_Char*, const XML_Char**)
{
    auto* walk = static_cast<DepthWalk*>(data);
    // Counts before it tests, so exactly kMostXmlDepth open elements still pass.
    if (++walk->depth > kMostXmlDepth) {
        walk->tooDeep = true;
        XML_StopParser(walk->parser, XML_FALSE);
    }
}

void XMLCALL LeaveElement(void* data, const XML_Char*)
{
    --static_cast<DepthWalk*>(data)->depth;
}

// Builds the elements with a stack of the open ones, so that nothing recurses while the bytes are read.
struct ElementBuild {
    XML_Parser parser;
    // The path from top to the element being read. Children are added only to the last entry,
    // whose earlier children are closed and no longer listed, so a growing child list moves no
    // element pointed to here.
    std::vector<XmlElement*> open;
    bool tooDeep = false;
};

void XMLCALL OpenElement(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto* build = static_cast<ElementBuild*>(data);
    // Tested before the element is added, so a refused one never enters the tree.
    if (static_cast<int>(build->open.size()) > kMostXmlDepth) {
        build->tooDeep = true;
        XML_StopParser(build->parser, XML_FALSE);
        return;
    }
    XmlElement& element = build->open.back()->children.emplace_back();
    element.name = name;
    // Expat passes names and values alternately and ends the array with a null.
    for (const XML_Char** attribute = attributes; attribute[0] && attribute[1]; attribute += 2)
        element.attributes.emplace_back(attribute[0], attribute[1]);
    build->open.push_back(&element);
}

void XMLCALL CloseElement(void* data, const XML_Char*)
{
    auto* build = static_cast<ElementBuild*>(data);
    // Keeps top on the stack, so the other handlers can use back() unchecked. Expat may still
    // report the end of an empty element whose start stopped the parser.
    if (build->open.size() > 1)
        build->open.pop_back();
}

void XMLCALL ElementText(void* data, const XML_Char* text, int length)
{
    // One run of text may arrive in several pieces, hence the append. Text before and after a
    // child element ends up joined in one string.
    static_cast<ElementBuild*>(data)->open.back()->text.append(text, static_cast<std::size_t>(length));
}

// XML_Parser is itself a pointer type, so the unique_ptr below takes the type it points to, and
// this frees the parser on each return path.
struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

using ParserPtr = std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree>;

// Reads the parser's last error, so the parser must still be alive.
wxString ParseRefusal(XML_Parser parser)
{
    return wxString::Format(_("it is no well-formed XML (line %lu: %s)"),
                            static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)),
                            wxString::FromUTF8(XML_ErrorString(XML_GetErrorCode(parser))));
}

wxString DeepRefusal()
{
    return wxString::Format(_("it is nested deeper than %d levels"), kMostXmlDepth);
}

// Where the XML declaration (and a byte-order mark before it) ends; 0 without one.
std::size_t DeclarationEnd(const std::string& bytes)
{
    const std::size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    if (bytes.compare(start, 5, "<?xml") != 0)
        return start;
    // A declaration without an end is left to the body, where the parser refuses it.
    const std::size_t end = bytes.find("?>", start);
    return end == std::string::npos ? start : end + 2;
}

}  // namespace

const std::string* XmlElement::Attribute(const std::string& attribute) const
{
    for (const auto& [key, value] : attributes)
        if (key == attribute)
            return &value;
    return nullptr;
}

// Looks at direct children only and returns the first of that name, or null.
const XmlElement* XmlElement::Child(const std::string& child) const
{
    for (const XmlElement& element : children)
        if (element.name == child)
            return &element;
    return nullptr;
}

// On success top has no name of its own and holds the content as children. The surrounding element
// lets the bytes carry several top-level elements, or none; a document type declaration is
// refused, as it may not stand inside an element.
bool ReadXmlElements(const std::string& bytes, XmlElement& top, wxString* why)
{
    top = XmlElement();
    auto refuse = [&](const wxString& reason) {
        top = XmlElement();
        if (why)
            *why = reason;
        return false;
    };
    // The sizes are cast to int for XML_Parse, so kMostXmlBytes must fit one.
    if (bytes.size() > kMostXmlBytes)
        return refuse(_("it is larger than any XML document the program reads"));
    ParserPtr parser(XML_ParserCreate(nullptr));
    if (!parser)
        return refuse(_("there is no memory left to read it"));
    ElementBuild build{parser.get(), {&top}};
    XML_SetUserData(parser.get(), &build);
    XML_SetElementHandler(parser.get(), OpenElement, CloseElement);
    XML_SetCharacterDataHandler(parser.get(), ElementText);
    const std::size_t body = DeclarationEnd(bytes);
    // Neither tag holds a line break, so line numbers in a refusal match the caller's bytes.
    static const char open[] = "<qvt-top>", close[] = "</qvt-top>";
    // The declaration, an element around everything after it, as one stream.
    const bool parsed = XML_Parse(parser.get(), bytes.data(), static_cast<int>(body), XML_FALSE) == XML_STATUS_OK &&
                        XML_Parse(parser.get(), open, sizeof open - 1, XML_FALSE) == XML_STATUS_OK &&
                        XML_Parse(parser.get(), bytes.data() + body, static_cast<int>(bytes.size() - body),
                                  XML_FALSE) == XML_STATUS_OK &&
                        XML_Parse(parser.get(), close, sizeof close - 1, XML_TRUE) == XML_STATUS_OK;
    // Asked before parsed, because a stop for depth fails the parse too and would otherwise be
    // told as a syntax error.
    if (build.tooDeep)
        return refuse(DeepRefusal());
    if (!parsed)
        return refuse(ParseRefusal(parser.get()));
    // The surrounding element itself is the one child of `top`.
    XmlElement content = std::move(top.children.front());
    // The content was moved out first because it lived inside top. Text lying directly between
    // top-level elements is dropped here.
    top = XmlElement();
    top.children = std::move(content.children);
    return true;
}

wxString CheckXmlDocument(const std::string& bytes)
{
    if (bytes.size() > kMostXmlBytes)
        return _("it is larger than any XML document the program reads");
    ParserPtr parser(XML_ParserCreate(nullptr));
    if (!parser)
        return _("there is no memory left to read it");
    DepthWalk walk{parser.get()};
    XML_SetUserData(parser.get(), &walk);
    XML_SetElementHandler(parser.get(), EnterElement, LeaveElement);
    const XML_Status status = XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()), XML_TRUE);
    if (walk.tooDeep)
        return DeepRefusal();
    if (status != XML_STATUS_OK)
        return ParseRefusal(parser.get());
    return wxString();
}

bool LoadXmlDocument(const std::string& bytes, wxXmlDocument& document, wxString* why)
{
    document = wxXmlDocument();
    wxString refusal = CheckXmlDocument(bytes);
    if (refusal.empty()) {
        wxLogNull quiet;  // the caller tells the reason in its own words
        wxMemoryInputStream in(bytes.data(), bytes.size());
        if (!document.Load(in, "UTF-8") || !document.GetRoot()) {
            // A failed load may leave something behind, so the document is emptied again.
            document = wxXmlDocument();
            refusal = _("it is no XML document");
        }
    }
    // why may be null, and on success it is not touched.
    if (!refusal.empty() && why)
        *why = refusal;
    return refusal.empty();
}

bool LoadXmlFile(const wxString& path, wxXmlDocument& document, wxString* why)
{
    document = wxXmlDocument();
    std::string bytes;
    // The first step that fails ends the chain and supplies the reason.
    return platform::ReadRegularFile(path, kMostXmlBytes, bytes, why) && LoadXmlDocument(bytes, document, why);
}

}  // namespace qvt
