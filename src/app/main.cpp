// Quorvant's entry point.

#include "app/Quorvant.h"

#include <wx/log.h>

int main(int argc, char** argv)
{
    wxDisableAsserts();
    wxLog::SetLogLevel(wxLOG_Info);
    // Must precede wxEntry, which returns only after the application has ended.
    Quorvant::NoteCommandLine(argc, argv);
    return wxEntry(argc, argv);
}
