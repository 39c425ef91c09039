#include "conversion/rates_page.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace qx {
namespace {

const QString kBaseMark = QStringLiteral("Base currency:");
const QString kHeaderMark = QStringLiteral("Currency,Code,USD/1 Unit,Units/1 USD");
constexpr qsizetype kLastBaseStart = 9;      // 1-based
constexpr qsizetype kFirstHeaderStart = 2;   // 1-based
constexpr qsizetype kLastHeaderStart = 999;  // 1-based

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// Where each element's text lies in the text of the whole document.
struct Span {
    qsizetype start = 0;
    qsizetype end = 0;
};

// The document's text, every element's span in it, and where the line
// breaks that block elements give were put in.
struct PageText {
    QString text;
    std::vector<Span> spans;
    std::vector<qsizetype> blockBreaks;  // ascending starts of "\r\n"
};

const QString kLineBreak = QStringLiteral("\r\n");

// Elements that stand on lines of their own, as a browser's inner text shows them.
bool isBlock(const xmlChar* name) {
    static const char* const kBlocks[] = {"address", "article", "aside", "blockquote", "dd", "div", "dl",
                                          "dt", "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6",
                                          "header", "hr", "li", "main", "nav", "ol", "p", "pre", "section",
                                          "table", "tbody", "tfoot", "thead", "tr", "ul"};
    for (const char* block : kBlocks)
        if (xmlStrcasecmp(name, reinterpret_cast<const xmlChar*>(block)) == 0) return true;
    return false;
}

// A block's edge ends the line, unless the text is empty or ends one already.
void endLine(PageText& page) {
    if (page.text.isEmpty() || page.text.endsWith(u'\n')) return;
    page.blockBreaks.push_back(page.text.size());
    page.text += kLineBreak;
}

// One walk over the tree without recursion (a page may nest deeply): every
// element's span in document order, and the document's text. Each element's
// text is then a slice, so no text is gathered twice.
PageText collectSpans(xmlNode* root) {
    PageText page;
    std::vector<size_t> open;
    auto close = [&](xmlNode* element) {
        page.spans[open.back()].end = page.text.size();
        open.pop_back();
        if (isBlock(element->name)) endLine(page);
    };
    xmlNode* n = root->children;
    while (n) {
        const bool element = n->type == XML_ELEMENT_NODE;
        if (element) {
            if (isBlock(n->name)) endLine(page);
            open.push_back(page.spans.size());
            page.spans.push_back({page.text.size(), page.text.size()});
            if (xmlStrcasecmp(n->name, reinterpret_cast<const xmlChar*>("br")) == 0) page.text += kLineBreak;
            if (n->children) {
                n = n->children;
                continue;
            }
            close(n);
        } else if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content) {
            page.text += QString::fromUtf8(reinterpret_cast<const char*>(n->content));
        }
        while (n && !n->next) {
            n = n->parent;
            if (!n || n == root) return page;
            close(n);  // only elements are descended into
        }
        if (n) n = n->next;
    }
    return page;
}

// An element's text without the block breaks at its edges: a browser's
// inner text of an element starts and ends with its own content.
QStringView elementText(const PageText& page, Span span) {
    auto isBreakAt = [&](qsizetype at) {
        return std::binary_search(page.blockBreaks.begin(), page.blockBreaks.end(), at);
    };
    while (span.end - span.start >= 2 && isBreakAt(span.start)) span.start += 2;
    while (span.end - span.start >= 2 && isBreakAt(span.end - 2)) span.end -= 2;
    return QStringView(page.text).mid(span.start, span.end - span.start);
}

bool holdsRateTable(QStringView elementText) {
    // Only the opening characters decide; the marks lie near the start.
    const QStringView head = elementText.left(kLastHeaderStart + kHeaderMark.size());
    const qsizetype base = head.indexOf(kBaseMark, 0, Qt::CaseInsensitive) + 1;
    const qsizetype header = head.indexOf(kHeaderMark, 0, Qt::CaseInsensitive) + 1;
    return base >= 1 && base <= kLastBaseStart && header >= kFirstHeaderStart && header <= kLastHeaderStart;
}

}  // namespace

std::optional<QString> FindRateTable(const QByteArray& page) {
    if (page.isEmpty() || page.size() > kMaxRatePageBytes) return std::nullopt;
    // No network access for anything the page refers to, no messages on the
    // terminal; damaged markup is read as well as it goes.
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;
    std::unique_ptr<xmlDoc, DocFree> doc(
        htmlReadMemory(page.constData(), static_cast<int>(page.size()), nullptr, nullptr, options));
    if (!doc) return std::nullopt;
    xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root) return std::nullopt;
    const PageText text = collectSpans(root);
    // The root itself is never a candidate: only the elements inside it.
    for (const Span& span : text.spans) {
        const QStringView candidate = elementText(text, span);
        if (holdsRateTable(candidate)) return candidate.toString();
    }
    return std::nullopt;
}

}  // namespace qx
