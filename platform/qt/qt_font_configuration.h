// fontconfig, through which Qt finds every font on Linux, reads its configuration and its caches the first time
// anything asks it for a font: some fifty files of XML here, 7 ms of processor time, which Qt spends on whichever
// thread first lays out or draws text, under its font database's lock. Read on a thread of its own from the
// program's start, it goes on beside the QApplication's construction and the reading of the places.
#pragma once

namespace norvanta::qt {

// Reads fontconfig's configuration, for the program to do on a thread of its own. Needs no QApplication. Text laid
// out or drawn before it is done would have fontconfig read its configuration a second time, beside this reading (it
// keeps whichever ends first): wait for it before anything asks for a font.
void ReadFontConfiguration();

}  // namespace norvanta::qt
