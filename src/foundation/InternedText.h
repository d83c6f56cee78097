#pragma once
// A text kept once for the whole program: every InternedText of the same characters refers to the same entry of
// one pool, so a copy is the copy of a pointer and two texts compare equal exactly when they refer to the same
// entry. For the small vocabularies of names that are copied far more often than they are made: the uniform,
// animation and texture names that count events carry, which every change of the moment copies for every
// performer.
//
// The pool keeps each distinct text until the program ends; it grows with the number of different names read,
// not with the number of copies. Making a text locks the pool (JSON drills are read on a worker thread); reading
// one does not, since an entry never moves or changes once made.

#include <wx/string.h>

namespace qvt {

class InternedText {
public:
    // The empty text.
    InternedText() : m_text(&Empty()) {}
    // The pool's entry of these characters, made when it is the first.
    InternedText(const wxString& text);
    InternedText& operator=(const wxString& text) { return *this = InternedText(text); }
    InternedText(const InternedText&) = default;
    InternedText& operator=(const InternedText&) = default;

    const wxString& Get() const { return *m_text; }
    operator const wxString&() const { return *m_text; }
    bool empty() const { return m_text->empty(); }

    bool operator==(const InternedText& other) const { return m_text == other.m_text; }
    bool operator!=(const InternedText& other) const { return m_text != other.m_text; }

    // How many distinct texts the pool holds (the empty one not counted).
    static std::size_t GetPoolSize();

private:
    static const wxString& Empty();

    const wxString* m_text;
};

} // namespace qvt
