// Unit tests that read a source and write an output through the line
// loop's own functions: files in memory (tmpfile), every subsystem's state
// reset before and after, batch mode so no line counter reaches stdout.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "driver/lauf.hpp"

namespace testhilfe {

// A temporary file holding the given bytes, positioned at its start.
inline std::FILE* mit_inhalt(const std::string& inhalt) {
    std::FILE* datei = std::tmpfile();
    std::fwrite(inhalt.data(), 1, inhalt.size(), datei);
    std::rewind(datei);
    return datei;
}

// Everything a file holds, read from its start.
inline std::string inhalt_von(std::FILE* datei) {
    std::fflush(datei);
    std::rewind(datei);
    std::string inhalt;
    for (int c; (c = std::getc(datei)) != EOF;) inhalt += static_cast<char>(c);
    return inhalt;
}

class MitEinUndAus : public ::testing::Test {
protected:
    void SetUp() override {
        ww::alles_zuruecksetzen();
        ww::optionen.batchmode = ww::an;  // no line counter on stdout
    }
    void TearDown() override {
        if (ww::dateien.ein) std::fclose(ww::dateien.ein);
        if (ww::dateien.aus) std::fclose(ww::dateien.aus);
        ww::alles_zuruecksetzen();
    }
};

}  // namespace testhilfe
