#pragma once
// The main of a bench program whose model needs the toolkit (the performer list's label font): the toolkit
// started as the program starts it and quiet, the benchmarks run with their ratios, then the model's singletons
// deleted before the toolkit stops.

#include "foundation/FreedHeap.h"
#include "performerlist/PerformerListSingleton.h"
#include "sets/DrillSetListSingleton.h"
#include "support/RatioReport.h"
#include "undo/UndoSingleton.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <functional>
#include <vector>

namespace qvt::bench {

// setUp runs once the toolkit has started, tearDown before the model goes (windows a bench made, for instance).
inline int RunWithToolkit(int argc, char** argv, std::vector<Ratio> ratios = {},
                          const std::function<void()>& setUp = {}, const std::function<void()>& tearDown = {})
{
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv))
        return 1;
    // The program sets its heap up first thing once the toolkit has started (app/Quorvant.cpp).
    qvt::misc::GrowHeapInLargePages();
    wxLog::EnableLogging(false);
    if (setUp)
        setUp();
    const int result = RunWithRatios(argc, argv, std::move(ratios));
    if (tearDown)
        tearDown();
    UndoSingleton::DestroyInstance();
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    wxEntryCleanup();
    return result;
}

} // namespace qvt::bench
