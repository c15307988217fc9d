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

// The whole text of an attribute file, without its line end.
std::string ReadAttribute(const std::string& folder, const std::string& name);

} // namespace zorva::test
