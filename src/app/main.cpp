// Quorvant's entry point.

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/log.h>

namespace {

class QuorvantApp : public wxApp {
public:
    bool OnInit() override
    {
        if (!wxApp::OnInit())
            return false;
        SetAppName("Quorvant");
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Quorvant", wxDefaultPosition, wxSize(980, 750));
        frame->Maximize();
        SetTopWindow(frame);
        frame->Show();
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    wxDisableAsserts();
    wxLog::SetLogLevel(wxLOG_Info);
    wxApp::SetInstance(new QuorvantApp());
    return wxEntry(argc, argv);
}
