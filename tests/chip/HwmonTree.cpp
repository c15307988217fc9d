#include "tests/chip/HwmonTree.h"

#include <filesystem>
#include <fstream>

namespace zorva::test {
namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::trunc) << text << '\n';
}

} // namespace

std::string AttributeFolder(const std::string& root, HwmonLayout layout)
{
    return root + "/class/hwmon/hwmon1" + (layout == HwmonLayout::Device ? "/device" : "");
}

std::string BuildHwmonTree(const std::string& root, HwmonLayout layout,
                           const std::map<std::string, std::string>& values)
{
    namespace fs = std::filesystem;
    const fs::path other = root + "/class/hwmon/hwmon0";
    fs::create_directories(other);
    WriteFile(other / "name", "coretemp");
    WriteFile(other / "temp1_input", "45000");
    const fs::path folder = AttributeFolder(root, layout);
    fs::create_directories(folder);
    for (const auto& [name, value] : values)
        WriteFile(folder / name, value);
    return root;
}

std::string ReadAttribute(const std::string& folder, const std::string& name)
{
    std::ifstream in(folder + "/" + name);
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace zorva::test
