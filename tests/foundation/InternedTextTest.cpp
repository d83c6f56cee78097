// Texts kept once for the program: equal characters give the same entry, whoever made them and on what thread.

#include "foundation/InternedText.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(InternedTextTest, EqualTextsAreOneEntryAndCopiesAreThatEntry)
{
    const qvt::InternedText empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty, qvt::InternedText(wxString()));
    EXPECT_EQ(empty.Get(), wxString());

    // Counting starts here, after the empty texts, so entries made earlier do not matter: the two
    // ways of building the red text must add exactly one.
    const std::size_t before = qvt::InternedText::GetPoolSize();
    const qvt::InternedText red(wxString("Interned Red"));
    qvt::InternedText again;
    again = wxString("Interned ") + "Red";
    EXPECT_EQ(red, again);
    EXPECT_EQ(&red.Get(), &again.Get());
    EXPECT_EQ(qvt::InternedText::GetPoolSize(), before + 1);

    const qvt::InternedText blue(wxString::FromUTF8("Interned Bl\xC3\xBC"));
    EXPECT_NE(red, blue);
    EXPECT_EQ(blue.Get(), wxString::FromUTF8("Interned Bl\xC3\xBC"));
    const wxString& asText = blue;
    // The length counts characters, not bytes: nine for "Interned ", two for "Bl" and one for the
    // two-byte letter.
    EXPECT_EQ(asText.length(), 12u);
    qvt::InternedText copy(blue);
    EXPECT_EQ(copy, blue);
    copy = red;
    EXPECT_EQ(copy, red);
}

TEST(InternedTextTest, TextsMadeOnManyThreadsAgree)
{
    // All four lists exist before the first thread starts, so the references the threads hold stay
    // valid, and each thread fills just its own list.
    std::vector<std::vector<qvt::InternedText>> made(4);
    std::vector<std::thread> threads;
    for (auto& list : made)
        threads.emplace_back([&list] {
            for (int i = 0; i < 200; ++i)
                list.push_back(qvt::InternedText(wxString::Format("threaded %d", i % 50)));
        });
    for (std::thread& thread : threads)
        thread.join();
    // Index 137 holds "threaded 37", which must be the entry at index 37 of the first list.
    for (const auto& list : made)
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i], made[0][i % 50]) << i;
}

} // namespace
