#pragma once
// The printout of drill charts for the toolkit's printing framework: one page per printable subset (every set's
// first subset and each later subset that is not a halt), in drill order. Each page is the drill page of its
// subset drawn into a bitmap of the paper's size (halved until it is at most 4400 pixels wide) and stretched onto
// the printer's page. A page is drawn with its subset current at count 0, and the moment is put back after it, so
// that a preview leaves the user's moment as it was.

#include <wx/print.h>

class DrillPanel;

class DrillPrintout : public wxPrintout {
public:
    static constexpr int kMaxBitmapWidth = 4400;

    explicit DrillPrintout(const wxString& title = "Quorvant Drill");

    void SetDrillFrame(wxWindow* frame) { m_frame = frame; }
    void SetDrillPanel(DrillPanel* panel) { m_panel = panel; }
    // The pages (from 1) printed and previewed, kept within the drill's pages; every page until this is called.
    // The printout itself spans them: the toolkit's printer takes the pages from the printout, never from its
    // dialog data, and on this system prints only the first page of a range chosen within a longer printout.
    void SetPageRange(int first, int last)
    {
        m_first = first;
        m_last = last;
    }

    bool OnBeginDocument(int startPage, int endPage) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

    // The page count: the printable subsets of the drill.
    static int GetNumberOfPages();
    // The bitmap size for a paper of that size: halved (keeping the aspect) until at most 4400 pixels wide.
    static wxSize GetBitmapSize(const wxSize& paper);
    // The page (from 1) drawn into a bitmap of that size, its subset made current first.
    wxBitmap RenderPage(int page, const wxSize& size);

private:
    wxWindow* m_frame = nullptr;
    DrillPanel* m_panel = nullptr;
    wxFont m_font;
    int m_first = 1;
    int m_last = -1;
};
