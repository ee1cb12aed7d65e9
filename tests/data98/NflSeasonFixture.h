/*
 * Gives each test a freshly created season opened through the registry singleton, and tears the
 * registry down before the temporary folder goes; tests reach the registry and its pro table
 * through the accessors.
 */
#pragma once

// A new 2024 season of the NFL table, open for each test in a folder of its
// own.

#include "TestSupport.h"

#include "league/NewSeason.h"
#include "league/Preferences.h"
#include "league/SeasonOpening.h"
#include "records/Singleton.h"

class NflSeasonTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        ASSERT_TRUE(createSeason(2024).created);
        open();
    }
    void TearDown() override
    {
        close();
        TempDirTest::TearDown();
    }
    void open()
    {
        // Set before the open is asserted, so a failed open is still torn down by close.
        m_registry = &Singleton::instance();
        m_registry->preferences().load();
        ASSERT_TRUE(openThisSeason(*m_registry, 2024).opened);
    }
    void close()
    {
        if (m_registry)
            Singleton::teardown();
        m_registry = nullptr;
    }
    Singleton& registry() { return *m_registry; }
    const Pro& pro() { return m_registry->pro(); }

    Singleton* m_registry = nullptr;
};
