#pragma once
// What the test program and the fuzz targets share before their first case: a home of their own, so that nothing
// of the user's is read or written, and the toolkit started as the program starts it, with a log that says
// nothing (no log window or message box may pop up).

#include <string>

namespace qvt::test {

// Points HOME, the XDG folders and TMPDIR below home, and the locale at C.UTF-8.
void UseTemporaryHome(const std::string& home);
// Starts the toolkit (the application "Quorvant", every image handler) with a silent log; false without a display.
bool StartQuietToolkit(int& argc, char** argv);
// Deletes now the objects the toolkit would delete when it next goes idle (windows closed with Destroy); a test
// program never goes idle. Answers whether there were any.
bool DeleteScheduledObjects();

}  // namespace qvt::test
