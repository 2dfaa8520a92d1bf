// fontconfig, through which Qt finds every font on Linux, reads its configuration and its caches the first time
// anything asks it for a font: some fifty files of XML here, 7 ms of processor time, which Qt spends on whichever
// thread first lays out or draws text, under its font database's lock. Read on a thread of its own from the
// program's start, it goes on beside the QApplication's construction and the reading of the places.
#pragma once

#include <future>

namespace norvanta::qt {

// Starts reading fontconfig's configuration on a thread of its own; the future is ready once it is read. Needs no
// QApplication. Text laid out or drawn before then would have fontconfig read its configuration a second time, beside
// this reading (it keeps whichever ends first): wait for the future before anything asks for a font.
std::shared_future<void> StartReadingFontConfiguration();

}  // namespace norvanta::qt
