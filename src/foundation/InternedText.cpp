#include "foundation/InternedText.h"

#include <functional>
#include <mutex>
#include <string_view>
#include <unordered_set>

namespace qvt {

namespace {

struct TextHash {
    std::size_t operator()(const wxString& text) const
    {
        return std::hash<std::wstring_view>()(std::wstring_view(text.wc_str(), text.length()));
    }
};

struct Pool {
    std::mutex lock;
    // Node-based: an entry keeps its address while the set grows.
    std::unordered_set<wxString, TextHash> texts;
};

Pool& ThePool()
{
    // Never destroyed: texts may still be read while other static objects go away at exit.
    static Pool* pool = new Pool;
    return *pool;
}

} // namespace

const wxString& InternedText::Empty()
{
    static const wxString* empty = new wxString;
    return *empty;
}

InternedText::InternedText(const wxString& text) : m_text(&Empty())
{
    if (text.empty())
        return;
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    m_text = &*pool.texts.insert(text).first;
}

std::size_t InternedText::GetPoolSize()
{
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    return pool.texts.size();
}

} // namespace qvt
