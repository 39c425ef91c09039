#include "convgraph/rates_page.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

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

// One walk over the tree without recursion (a page may nest deeply): every
// element's span in document order, and the document's text. Each element's
// text is then a slice, so no text is gathered twice.
std::vector<Span> collectSpans(xmlNode* root, QString& text) {
    std::vector<Span> spans;
    std::vector<size_t> open;
    auto close = [&] {
        spans[open.back()].end = text.size();
        open.pop_back();
    };
    xmlNode* n = root->children;
    while (n) {
        const bool element = n->type == XML_ELEMENT_NODE;
        if (element) {
            open.push_back(spans.size());
            spans.push_back({text.size(), text.size()});
            if (xmlStrcasecmp(n->name, reinterpret_cast<const xmlChar*>("br")) == 0) text += QStringLiteral("\r\n");
            if (n->children) {
                n = n->children;
                continue;
            }
            close();
        } else if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content) {
            text += QString::fromUtf8(reinterpret_cast<const char*>(n->content));
        }
        while (n && !n->next) {
            n = n->parent;
            if (!n || n == root) return spans;
            close();  // only elements are descended into
        }
        if (n) n = n->next;
    }
    return spans;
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
    QString text;
    // The root itself is never a candidate: only the elements inside it.
    for (const Span& span : collectSpans(root, text)) {
        const QStringView elementText = QStringView(text).mid(span.start, span.end - span.start);
        if (holdsRateTable(elementText)) return elementText.toString();
    }
    return std::nullopt;
}

}  // namespace qx
