// A unit test that runs in a temporary directory of its own, the current
// directory while it runs (a list named without a directory has its files
// there), with every subsystem's state reset before and after.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "driver/lauf.hpp"
#include "temp_verzeichnis.hpp"

class ImArbeitsverzeichnis : public ::testing::Test {
protected:
    void SetUp() override {
        ww::alles_zuruecksetzen();
        verzeichnis_ = std::make_unique<testhilfe::TempVerzeichnis>();
        ASSERT_TRUE(verzeichnis_->gueltig());
        vorher_ = std::filesystem::current_path();
        std::filesystem::current_path(verzeichnis_->pfad());
    }

    void TearDown() override {
        std::filesystem::current_path(vorher_);
        // A test may have locked the directory; give it back before removal.
        std::error_code fehler;
        std::filesystem::permissions(verzeichnis_->pfad(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, fehler);
        verzeichnis_.reset();
        ww::alles_zuruecksetzen();
    }

    // Names are relative to the working directory, which is the test's own.
    void schreibe(const std::string& name, const std::string& inhalt) const { verzeichnis_->schreibe(name, inhalt); }
    std::string lies(const std::string& name) const { return verzeichnis_->lies(name); }

    std::unique_ptr<testhilfe::TempVerzeichnis> verzeichnis_;
    std::filesystem::path vorher_;
};
