// The publisher's settings file: the connectivity probe's address and timeout as the game reads them.
#include "services/ServiceSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/data/ProfileFixture.h"

namespace {

// Writes each row's text as the settings file, or leaves the file out, and checks what
// ServiceSettings::Current() makes of it. The address falls back to empty text and the timeout to
// 5 seconds.
struct ProbeCase {
    const char* name;
    const char* json;  // null: no file
    const char* url;
    double timeout;
};

class ServiceSettingsTest : public fixtures::ProfileTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ServiceSettingsTest, TheProbeIsReadWithAPositiveTimeoutOrTheDefault) {
    const ProbeCase& c = GetParam();
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    if (c.json) std::ofstream(dir / ServiceSettings::kFile) << c.json;
    const ServiceSettings s = ServiceSettings::Current();
    EXPECT_EQ(s.probeUrl, c.url);
    EXPECT_DOUBLE_EQ(s.probeTimeout, c.timeout);
}

// The two keys fall back separately: a timeout of 0 becomes 5.0 while the address beside it is
// kept. A number written as text is not converted. The names serve directly as test names, so they
// hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Files, ServiceSettingsTest,
    ::testing::Values(ProbeCase{"NoFile", nullptr, "", 5.0},
                      ProbeCase{"Both", R"({"probe_url": "https://example.com/", "probe_timeout": 2.5})",
                                "https://example.com/", 2.5},
                      ProbeCase{"ZeroTimeout", R"({"probe_url": "http://a/", "probe_timeout": 0})",
                                "http://a/", 5.0},
                      ProbeCase{"TextTimeout", R"({"probe_timeout": "3"})", "", 5.0},
                      ProbeCase{"UrlNotText", R"({"probe_url": 7})", "", 5.0},
                      ProbeCase{"NotJson", "probe_url", "", 5.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
