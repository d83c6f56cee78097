#pragma once
// What a drill writer needs of a tool panel to read it, checked over every window the panel shows: each text in
// the system's GUI font (as the menus have it) or larger, whole (its lines inside the room its window has, and the
// window inside the panel left of the scroll slider), and apart from what lies behind it by a clear difference of
// brightness as the eye weighs the channels (the skinned boxes and the buttons' captions as well). The faults
// found are told by the text or control they concern.

#include "field/BitmapSingleton.h"
#include "platform/SkinSlider.h"
#include "platform/SkinWindow.h"
#include "tools/ToolPanel.h"
#include "tools/mySpinCtrl.h"
#include "tools/myStaticText.h"

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>

#include <cmath>
#include <string>
#include <vector>

namespace qvt::test {

// Brightness as the eye weighs the channels.
inline double Luma(const wxColour& c)
{
    return 0.3 * c.Red() + 0.59 * c.Green() + 0.11 * c.Blue();
}

// What a text needs to read against its ground, and what a greyed box still needs to be seen.
constexpr double kReadableContrast = 100.0;
constexpr double kVisibleContrast = 50.0;
// What a text field keeps free around its text.
constexpr int kFieldMargins = 10;

struct PanelReading {
    int texts = 0;
    int boxes = 0;
    int buttons = 0;
    std::vector<std::string> faults;

    std::string Faults() const
    {
        std::string all;
        for (const std::string& fault : faults)
            all += "\n  " + fault;
        return all;
    }
};

class PanelReader {
public:
    explicit PanelReader(ToolPanel& panel) : m_panel(panel)
    {
        wxClientDC dc(&panel);
        dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
        m_guiHeight = dc.GetCharHeight();
        const wxBitmap& fade = BitmapSingleton::GetInstance()->Get(SkinGroup::PanelBackground, 0);
        if (fade.IsOk())
            m_fade = fade.ConvertToImage();
    }

    PanelReading Read()
    {
        ReadChildren(m_panel);
        return m_reading;
    }

private:
    // The panel's ground at a point of it: the fade's top row, its last colour beyond it.
    wxColour Ground(const wxPoint& at) const
    {
        if (!m_fade.IsOk())
            return *wxBLACK;
        const int x = std::max(0, std::min(at.x, m_fade.GetWidth() - 1));
        return wxColour(m_fade.GetRed(x, 0), m_fade.GetGreen(x, 0), m_fade.GetBlue(x, 0));
    }

    wxRect InPanel(wxWindow* window) const
    {
        return wxRect(m_panel.ScreenToClient(window->GetScreenPosition()), window->GetSize());
    }

    void Fault(wxWindow* window, const std::string& what)
    {
        m_reading.faults.push_back("\"" + window->GetLabel().ToStdString() + "\" (" +
                                   wxString(window->GetClassInfo()->GetClassName()).ToStdString() + "): " + what);
    }

    void ReadChildren(wxWindow& parent)
    {
        for (wxWindow* child : parent.GetChildren()) {
            if (!child->IsShown() || child == static_cast<wxWindow*>(m_panel.GetScrollSlider()))
                continue;
            const wxRect rect = InPanel(child);
            // Scrolled out of sight: read where it is shown.
            if (rect.GetBottom() < 0 || rect.y >= m_panel.GetClientSize().y)
                continue;
            if (rect.x < 0 || rect.GetRight() >= ToolPanel::kSliderX)
                Fault(child, "not inside the panel's width: x " + std::to_string(rect.x) + " to " +
                                 std::to_string(rect.GetRight()));
            if (auto* text = dynamic_cast<myStaticText*>(child))
                ReadText(*text, rect);
            else if (auto* spin = dynamic_cast<mySpinCtrl*>(child))
                ReadSpin(*spin->GetText());
            else if (auto* decimal = dynamic_cast<mySpinCtrlFloat*>(child))
                ReadSpin(*decimal->GetText());
            else if (auto* box = dynamic_cast<platform::SkinCheckBox*>(child))
                ReadBox(*box, rect);
            else if (auto* button = dynamic_cast<platform::SkinButton*>(child))
                ReadButton(*button);
            if (dynamic_cast<ToolPanel*>(child) == nullptr)
                ReadChildren(*child);
        }
    }

    void ReadText(myStaticText& text, const wxRect& rect)
    {
        if (text.GetLabel().Strip(wxString::both).empty())
            return;
        ++m_reading.texts;
        ReadFont(text, text.GetFont());
        const wxSize needs = text.GetBestSize();
        const wxSize has = text.GetClientSize();
        if (needs.x > has.x || needs.y > has.y)
            Fault(&text, "cut off: needs " + std::to_string(needs.x) + " x " + std::to_string(needs.y) + ", has " +
                             std::to_string(has.x) + " x " + std::to_string(has.y));
        const wxColour colour = text.IsEnabled() ? text.GetForegroundColour() : wxColour(192, 192, 192);
        const double contrast = std::abs(Luma(colour) - Luma(Ground(rect.GetPosition() + rect.GetSize() / 2)));
        if (contrast < kReadableContrast)
            Fault(&text, "unreadable: brightness apart " + std::to_string(static_cast<int>(contrast)));
    }

    // A spin's number whole in its field, beside the field's own margins.
    void ReadSpin(wxTextCtrl& field)
    {
        wxClientDC dc(&field);
        dc.SetFont(field.GetFont());
        const int needs = dc.GetTextExtent(field.GetValue()).x + kFieldMargins;
        if (needs > field.GetClientSize().x)
            Fault(field.GetParent(), "number \"" + field.GetValue().ToStdString() + "\" cut off: needs " +
                                         std::to_string(needs) + ", has " + std::to_string(field.GetClientSize().x));
    }

    void ReadFont(wxWindow& window, const wxFont& font)
    {
        wxClientDC dc(&window);
        dc.SetFont(font);
        if (dc.GetCharHeight() < m_guiHeight)
            Fault(&window, "text " + std::to_string(dc.GetCharHeight()) + " pixels high, the GUI font's " +
                               std::to_string(m_guiHeight));
    }

    // The most its opaque pixels stand apart from the ground behind the box.
    void ReadBox(platform::SkinCheckBox& box, const wxRect& rect)
    {
        using platform::SkinImage;
        SkinImage state = box.GetValue() ? SkinImage::Second : SkinImage::Normal;
        if (!box.IsEnabled())
            state = SkinImage::Disabled;
        wxBitmap bitmap = box.GetImage(state);
        if (!bitmap.IsOk())
            bitmap = box.GetImage(SkinImage::Normal);
        if (!bitmap.IsOk())
            return;
        ++m_reading.boxes;
        const wxImage image = bitmap.ConvertToImage();
        const double ground = Luma(Ground(rect.GetPosition() + rect.GetSize() / 2));
        double most = 0.0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x) {
                if (image.HasAlpha() && image.GetAlpha(x, y) < 128)
                    continue;
                if (image.HasMask() && image.GetRed(x, y) == image.GetMaskRed() &&
                    image.GetGreen(x, y) == image.GetMaskGreen() && image.GetBlue(x, y) == image.GetMaskBlue())
                    continue;
                const wxColour pixel(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
                most = std::max(most, std::abs(Luma(pixel) - ground));
            }
        const double needed = box.IsEnabled() ? kReadableContrast : kVisibleContrast;
        if (most < needed)
            Fault(&box, std::string(box.IsEnabled() ? "" : "greyed ") + (box.GetValue() ? "ticked" : "unticked") +
                            " box hard to see: brightness apart " + std::to_string(static_cast<int>(most)));
    }

    // A caption on a skinned button: whole on its face, and light or dark enough against it.
    void ReadButton(platform::SkinButton& button)
    {
        const wxString label = button.GetLabel();
        if (label.empty())
            return;
        ++m_reading.buttons;
        ReadFont(button, button.GetFont());
        wxClientDC dc(&button);
        dc.SetFont(button.GetFont());
        const wxSize size = button.GetClientSize();
        if (dc.GetTextExtent(label).x > size.x - 4) {
            // A caption may take two lines or more where the button is tall enough for them.
            int lines = 1, width = 0;
            for (const wxString& word : wxStringTokenize(label, " ")) {
                const int extent = dc.GetTextExtent(word + " ").x;
                if (width > 0 && width + extent > size.x - 4) {
                    ++lines;
                    width = 0;
                }
                width += extent;
            }
            if (lines * dc.GetCharHeight() > size.y)
                Fault(&button, "caption cut off: " + std::to_string(dc.GetTextExtent(label).x) + " wide on a face " +
                                   std::to_string(size.x) + " x " + std::to_string(size.y));
        }
        wxBitmap face = button.GetImage(button.IsEnabled() ? platform::SkinImage::Normal : platform::SkinImage::Disabled);
        if (!face.IsOk())
            face = button.GetImage(platform::SkinImage::Normal);
        if (!face.IsOk())
            return;
        const wxImage image = face.ConvertToImage();
        const wxColour middle(image.GetRed(image.GetWidth() / 2, image.GetHeight() / 2),
                              image.GetGreen(image.GetWidth() / 2, image.GetHeight() / 2),
                              image.GetBlue(image.GetWidth() / 2, image.GetHeight() / 2));
        const wxColour colour = button.IsEnabled() ? button.GetForegroundColour() : wxColour(150, 150, 150);
        const double contrast = std::abs(Luma(colour) - Luma(middle));
        const double needed = button.IsEnabled() ? kReadableContrast : kVisibleContrast;
        if (contrast < needed)
            Fault(&button, "caption unreadable on its face: brightness apart " +
                               std::to_string(static_cast<int>(contrast)));
    }

    ToolPanel& m_panel;
    wxImage m_fade;
    int m_guiHeight = 0;
    PanelReading m_reading;
};

inline PanelReading ReadPanel(ToolPanel& panel)
{
    return PanelReader(panel).Read();
}

}  // namespace qvt::test
