#pragma once
#include <map>
#include <string>

namespace zorva::test {

// The driver's two ways of showing itself: attributes in hwmonN/ itself, or (its i2c variant,
// registered the old way) only under hwmonN/device/.
enum class HwmonLayout { Flat, Device };

// A sysfs root with an unrelated hwmon0 and the w83781d as hwmon1, its attribute files holding the
// given values. Returns the root; the attribute folder is AttributeFolder(root, layout).
std::string BuildHwmonTree(const std::string& root, HwmonLayout layout,
                           const std::map<std::string, std::string>& values);
std::string AttributeFolder(const std::string& root, HwmonLayout layout);

// Every attribute the backend opens, as the driver shows the simulated chip's power-on registers
// (limits 0, beeps on): 38, 41.5 and 44 degrees, fans 4500, 3792 and 2896 rpm at divisor 2.
std::map<std::string, std::string> PowerOnAttributes();

// The whole text of an attribute file, without its line end.
std::string ReadAttribute(const std::string& folder, const std::string& name);

} // namespace zorva::test
