/*
 * Pins down how a text becomes an HTML page. A text is first judged to be HTML or not: a whole
 * page passes through unchanged, an HTML fragment is wrapped in the page frame, and anything else
 * is escaped and converted line by line as markdown. Separate checks cover the removal of scripts
 * and event attributes from HTML, and which addresses count as web links.
 */
#include "web/HtmlSafety.h"
#include "web/MarkdownHtml.h"

#include <gtest/gtest.h>

namespace qvt::web {
namespace {

// Adds the same frame as the converter, so the cases need to spell out only the body.
wxString Page(const wxString& body)
{
    return wxString(kPageStart) + body + wxString(kPageEnd);
}

// An empty text stays empty and gets no frame. A line break tag alone does not make a text HTML,
// so it comes out escaped and visible, while a lone closing strong tag does.
TEST(MarkdownHtml, HtmlIsKeptAndOnlyAWholePageComesBackUnchanged)
{
    struct Case { const char* text; bool html; const char* prepared; };
    const Case cases[] = {
        {"", false, ""},
        {"<P>Hello</P>", true, nullptr},                                   // wrapped in the page
        {"  \n<!DOCTYPE html><html><body>x</body></html>", true, "  \n<!DOCTYPE html><html><body>x</body></html>"},
        {"<HTML lang='en'>y</HTML>", true, "<HTML lang='en'>y</HTML>"},
        {"line one<br/>line two", false, nullptr},                         // converted as markdown
        {"see <img src='a.png'>", true, nullptr},
        {"a </strong> only", true, nullptr},
        {"x < y and y > z", false, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsHtmlContent(c.text), c.html) << c.text;
        // A null entry means that only the HTML decision is checked in the loop; two of those
        // texts are compared in full below it.
        if (c.prepared) {
            EXPECT_EQ(PrepareHtmlContent(c.text), wxString(c.prepared)) << c.text;
        }
    }
    EXPECT_EQ(PrepareHtmlContent("<P>Hello</P>"), Page("<P>Hello</P>"));
    EXPECT_EQ(PrepareHtmlContent("line one<br/>line two"), Page("<p>line one&lt;br/&gt;line two</p>\n"));
    EXPECT_EQ(ConvertMarkdownToHtml(""), "");
}

// A heading takes at most three hash signs and leaves the fourth in its text, and it gets no bold
// or italic. A blank or indented line does not end a list but becomes a paragraph inside it. A
// code block left open is closed at the end. The text after a final newline counts as one more,
// empty line, and carriage returns are kept.
TEST(MarkdownHtml, ConverterFollowsItsLineRules)
{
    struct Case { const char* markdown; const char* body; };
    const Case cases[] = {
        {"# Title", "<h1>Title</h1>\n"},
        {"#### Deep", "<h3># Deep</h3>\n"},
        {"## **Bold** & more", "<h2>**Bold** &amp; more</h2>\n"},
        {"- one\n* two\nafter", "<ul>\n<li>one</li>\n<li>two</li>\n</ul>\n<p>after</p>\n"},
        {"1. one\n2. two", "<ol>\n<li>one</li>\n<li>two</li>\n</ol>\n"},
        {"- bullet\n1. number", "<ul>\n<li>bullet</li>\n</ul>\n<ol>\n<li>number</li>\n</ol>\n"},
        {"- a\n\n- b", "<ul>\n<li>a</li>\n<p></p>\n<li>b</li>\n</ul>\n"},
        {"- a\n  indented", "<ul>\n<li>a</li>\n<p>  indented</p>\n</ul>\n"},
        {"```\nif (a < b)", "<pre><code>if (a &lt; b)\n</code></pre>\n"},
        {"- a\n```\ncode\n```\n- b", "<ul>\n<li>a</li>\n<pre><code>code\n</code></pre>\n<li>b</li>\n</ul>\n"},
        {"[docs](https://x.org/?a=1&b=2)", "<p><a href=\"https://x.org/?a=1&amp;b=2\">docs</a></p>\n"},
        {"**bold** and *it*", "<p><b>bold</b> and <i>it</i></p>\n"},
        {"`a *b* c`", "<p><code>a <i>b</i> c</code></p>\n"},
        {"a ** b *c*", "<p>a ** b <i>c</i></p>\n"},
        {"text\n", "<p>text</p>\n<p></p>\n"},
        {"dos line\r\n- item\r", "<p>dos line\r</p>\n<ul>\n<li>item\r</li>\n</ul>\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertMarkdownToHtml(wxString::FromUTF8(c.markdown)), Page(wxString::FromUTF8(c.body)))
            << c.markdown;
    // An ampersand is escaped even where it already begins an entity, so escaping twice changes
    // the text: the first "&lt;" turns into "&amp;lt;".
    EXPECT_EQ(EscapeHtml("&lt; \"q\" 'a' <b>"), "&amp;lt; &quot;q&quot; &#39;a&#39; &lt;b&gt;");
}

// A script goes together with its content, and one that is never closed takes the rest of the text
// with it. Event attributes are found in any letter case, with or without quotes, and after a
// slash. Matching is limited to attribute names inside tags, so the title 'onion' and the words
// "on and on" stay.
TEST(MarkdownHtml, ActiveContentIsTakenOutOfServerHtml)
{
    struct Case { const char* html; const char* kept; };
    const Case cases[] = {
        {"<p>Hi</p><script>alert(1)</script><p>there</p>", "<p>Hi</p><p>there</p>"},
        {"<SCRIPT src='x.js'></SCRIPT>a", "a"},
        {"<p>a</p><script>never closed", "<p>a</p>"},
        {"<img src=\"a.png\" onerror=\"steal()\" alt='x'>", "<img src=\"a.png\" alt='x'>"},
        {"<a href='https://q.org' OnClick='x()'>link</a>", "<a href='https://q.org'>link</a>"},
        {"<body onload=go()>x</body>", "<body>x</body>"},
        {"<img/onerror=go() src=a>", "<img/ src=a>"},
        {"<p title='onion'>on and on</p>", "<p title='onion'>on and on</p>"},
        {"a < b, 3<4", "a < b, 3<4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripActiveContent(c.html), wxString(c.kept)) << c.html;

    for (const char* url : {"https://q.org/a", "http://q.org"})
        EXPECT_TRUE(IsWebLink(url)) << url;
    // Only http and https pass; an empty text is no link either.
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "about:blank", "data:text/html,x", ""})
        EXPECT_FALSE(IsWebLink(url)) << url;
}

}  // namespace
}  // namespace qvt::web
