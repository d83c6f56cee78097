#pragma once
// The main of a bench program whose model needs the toolkit (the performer list's label font): the toolkit
// started as the program starts it and quiet, the benchmarks run with their ratios, then the model's singletons
// deleted before the toolkit stops.

#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "support/RatioReport.h"
#include "undo/UndoSingleton.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <vector>

namespace qvt::bench {

inline int RunWithToolkit(int argc, char** argv, std::vector<Ratio> ratios = {})
{
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv))
        return 1;
    wxLog::EnableLogging(false);
    const int result = RunWithRatios(argc, argv, std::move(ratios));
    UndoSingleton::DestroyInstance();
    PerformerListSingleton::DeleteInstance();
    DrillSetListSingleton::DestroyInstance();
    wxEntryCleanup();
    return result;
}

} // namespace qvt::bench
