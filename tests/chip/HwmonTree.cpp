/*
 * Builds fake sysfs trees on disk for the hwmon tests. BuildHwmonTree makes a coretemp hwmon0 as a
 * decoy and writes each given attribute as its own file under hwmon1, or under hwmon1/device.
 * AttributeFolder says where those files sit, PowerOnAttributes gives their default contents, and
 * ReadAttribute reads one back.
 */
#include "tests/chip/HwmonTree.h"

#include <filesystem>
#include <fstream>

namespace zorva::test {
namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // trunc makes a rewrite replace the old content, and the appended newline ends each file the
    // way the tests expect sysfs attributes to end.
    std::ofstream(path, std::ios::trunc) << text << '\n';
}

} // namespace

std::string AttributeFolder(const std::string& root, HwmonLayout layout)
{
    // The device number is fixed at 1; tests that move the device work out the new folder
    // themselves.
    return root + "/class/hwmon/hwmon1" + (layout == HwmonLayout::Device ? "/device" : "");
}

std::string BuildHwmonTree(const std::string& root, HwmonLayout layout,
                           const std::map<std::string, std::string>& values)
{
    namespace fs = std::filesystem;
    // hwmon0 carries another driver's name, so discovery has to pass over it to reach hwmon1.
    const fs::path other = root + "/class/hwmon/hwmon0";
    fs::create_directories(other);
    WriteFile(other / "name", "coretemp");
    WriteFile(other / "temp1_input", "45000");
    const fs::path folder = AttributeFolder(root, layout);
    fs::create_directories(folder);
    // Each map key becomes one file; create_directories must run first, because ofstream does not
    // create folders.
    for (const auto& [name, value] : values)
        WriteFile(folder / name, value);
    return root;
}

std::map<std::string, std::string> PowerOnAttributes()
{
    std::map<std::string, std::string> values{{"name", "w83781d"},      {"in0_input", "2208"},
                                              {"in1_input", "2208"},    {"in2_input", "3504"},
                                              {"in3_input", "2976"},    {"in4_input", "3152"},
                                              {"in5_input", "3456"},    {"in6_input", "3328"},
                                              {"temp1_input", "38000"}, {"temp2_input", "41500"},
                                              {"temp3_input", "44000"}, {"fan1_input", "4500"},
                                              {"fan2_input", "3792"},   {"fan3_input", "2896"},
                                              {"fan1_div", "2"},        {"fan2_div", "2"},
                                              {"fan3_div", "2"},        {"beep_mask", "0"},
                                              {"beep_enable", "1"},     {"alarms", "0"}};
    // Sets the min and max limits of in0 to in6 to "0".
    for (const char* limit : {"_min", "_max"})
        for (int n = 0; n < 7; ++n)
            values["in" + std::to_string(n) + limit] = "0";
    for (int n = 1; n <= 3; ++n) {
        // The chained assignment sets both tempN_max and tempN_max_hyst to "0".
        values["temp" + std::to_string(n) + "_max"] = values["temp" + std::to_string(n) + "_max_hyst"] = "0";
        values["fan" + std::to_string(n) + "_min"] = "0";
    }
    return values;
}

std::string ReadAttribute(const std::string& folder, const std::string& name)
{
    // A missing file leaves the stream failed, so getline gives an empty string.
    std::ifstream in(folder + "/" + name);
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace zorva::test
