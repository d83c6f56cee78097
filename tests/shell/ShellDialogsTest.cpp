// The shell's dialogs built without the program: the log question's message, default button and box, and the
// about dialog's picture, which fills whatever client area the dialog has, and its web address, shown only when
// it is set.

#include "shell/DialogAbout.h"
#include "shell/DialogAskToSendLog.h"

#include "foundation/Misc.h"
#include "tools/myStaticText.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>

namespace {

TEST(DialogAskToSendLog, MessageDefaultButtonAndBoxAsShown)
{
    for (bool unclean : {true, false}) {
        const wxString message = DialogAskToSendLog::Message(unclean);
        // Each AfterFirst drops one line and BeforeFirst cuts at the next newline, so "a\nb\nc\nd"
        // gives "c": the message's third line is what gets compared.
        const wxString second = message.AfterFirst('\n').AfterFirst('\n').BeforeFirst('\n');
        EXPECT_EQ(second, unclean ? "Quorvant did not close properly last time."
                                  : "Quorvant has encountered an error and will now close.");
        EXPECT_TRUE(message.Contains("to the developers of Quorvant?")) << "no company is named";
    }
    DialogAskToSendLog dialog(nullptr, true, wxID_ANY, "Quorvant Drill Designer", wxDefaultPosition,
                              wxSize(522, 240), wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP);
    EXPECT_EQ(dialog.GetSize(), wxSize(522, 240)) << "the dialog keeps the size it is given";
    // The cast gives null both when there is no default item and when it is not a wxButton, so the
    // assertion below has to stop the test before the label is read.
    const auto* send = dynamic_cast<wxButton*>(dialog.GetDefaultItem());
    ASSERT_NE(send, nullptr);
    EXPECT_EQ(send->GetLabel(), "Send") << "Enter sends";
    EXPECT_TRUE(dialog.IsDoNotAskTicked());
}

// The share of pixels of a client-sized painting that are still the colour it was cleared with.
double Untouched(DialogAbout& dialog)
{
    const wxSize size = dialog.GetClientSize();
    wxBitmap bitmap(size);
    wxMemoryDC dc(bitmap);
    // Magenta marks what the painting leaves alone; a painted pixel of exactly this colour would
    // count as untouched too.
    dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
    dc.Clear();
    dialog.PaintSkinBackground(dc);
    // The bitmap has to be released from the DC before it is converted, since wxWidgets does not
    // support reading it while selected.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    int magenta = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            magenta += image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 255;
    // 5 magenta pixels left in a 10 by 10 area give 0.05.
    return static_cast<double>(magenta) / (size.x * size.y);
}

// Looks at direct children only and compares the whole label, case included, so text nested in a
// panel is not found.
bool ShowsText(wxWindow& dialog, const wxString& text)
{
    for (wxWindow* child : dialog.GetChildren())
        if (auto* label = dynamic_cast<myStaticText*>(child); label && label->GetLabel() == text)
            return true;
    return false;
}

TEST(DialogAbout, ThePictureFillsTheDialogAndTheAddressShowsOnlyWhenSet)
{
    // Width to height runs from about 2.0 through 1.4 to 0.75, so a picture merely fitted inside
    // at its own proportions would leave bars in at least two of them.
    for (const wxSize& size : {wxSize(460, 228), wxSize(700, 500), wxSize(300, 400)}) {
        DialogAbout dialog(nullptr, wxID_ANY, "About Quorvant", wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE);
        // Exact comparison works here: zero divided by a positive area is exactly 0.0, and a
        // single missed pixel fails.
        EXPECT_EQ(Untouched(dialog), 0.0) << size.x << "x" << size.y;
        EXPECT_FALSE(ShowsText(dialog, "Visit us online at:"));
        EXPECT_TRUE(ShowsText(dialog, "Version 2.2.00"));
        EXPECT_TRUE(ShowsText(dialog, "wxWidgets, Boost, Cal3D, RapidJSON, libcurl, cairo, libsndfile and SDL2"));
    }
    // Written only after the loop, whose dialogs must find no address; a new dialog is then built
    // to show it.
    ASSERT_TRUE(qvt::misc::WriteConfigString(DialogAbout::kWebAddressSetting, "https://quorvant.example"));
    DialogAbout dialog(nullptr, wxID_ANY, "About Quorvant", wxDefaultPosition, wxSize(460, 228),
                       wxDEFAULT_DIALOG_STYLE);
    EXPECT_TRUE(ShowsText(dialog, "Visit us online at:"));
    EXPECT_TRUE(ShowsText(dialog, "https://quorvant.example"));
}

}  // namespace
