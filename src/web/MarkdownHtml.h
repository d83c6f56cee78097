#pragma once
// Texts from the web service (release notes, notifications) may be HTML, markdown or plain text. Before the
// notes dialog shows one it passes it through PrepareHtmlContent, which keeps HTML and turns the rest into a page
// with a small line-based markdown converter: fenced code blocks, three heading levels, flat bulleted and numbered
// lists, paragraphs, and code spans, links, bold and italic inside lines. No state is kept between calls.

#include <wx/string.h>

namespace qvt::web {

extern const wchar_t* const kPageStart;  // "<html><body style='font-family: sans-serif; padding: 10px;'>"
extern const wchar_t* const kPageEnd;    // "</body></html>"

// The HTML page to show; empty for an empty text. HTML that is no whole page is put between page start and end.
wxString PrepareHtmlContent(const wxString& text);
// Whether the text is taken for HTML: it begins with a doctype or <html>, or holds one of the common tags.
bool IsHtmlContent(const wxString& text);
// A whole page; empty for an empty text.
wxString ConvertMarkdownToHtml(const wxString& markdown);
// & < > " ' as entities, the ampersand first.
wxString EscapeHtml(const wxString& text);
// Appends the line, escaped, with its code spans, links, bold and italic, to output.
void ConvertInlineMarkdown(const wxString& line, wxString& output);

}  // namespace qvt::web
