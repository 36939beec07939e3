// A unit test that runs in a temporary directory of its own, the current
// directory while it runs (a list named without a directory has its files
// there), with every subsystem's state reset before and after.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "driver/lauf.hpp"

class ImArbeitsverzeichnis : public ::testing::Test {
protected:
    void SetUp() override {
        ww::alles_zuruecksetzen();
        std::string muster = (std::filesystem::temp_directory_path() / "wortwart-unit-XXXXXX").string();
        ASSERT_NE(mkdtemp(muster.data()), nullptr);
        verzeichnis_ = muster;
        vorher_ = std::filesystem::current_path();
        std::filesystem::current_path(verzeichnis_);
    }

    void TearDown() override {
        std::filesystem::current_path(vorher_);
        std::error_code fehler;
        std::filesystem::permissions(verzeichnis_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, fehler);
        std::filesystem::remove_all(verzeichnis_, fehler);
        ww::alles_zuruecksetzen();
    }

    static void schreibe(const std::string& name, const std::string& inhalt) {
        const std::filesystem::path pfad(name);
        if (pfad.has_parent_path()) std::filesystem::create_directories(pfad.parent_path());
        std::ofstream(name, std::ios::binary) << inhalt;
    }

    static std::string lies(const std::string& name) {
        std::ifstream datei(name, std::ios::binary);
        std::ostringstream inhalt;
        inhalt << datei.rdbuf();
        return inhalt.str();
    }

    std::filesystem::path verzeichnis_, vorher_;
};
