#include "readings/SensorsSource.h"

namespace zorva {

struct SensorsSource::Bound {};

SensorsSource::SensorsSource() = default;
SensorsSource::~SensorsSource() = default;

std::unique_ptr<SensorsSource> SensorsSource::Open(const std::optional<ChannelMap>&, std::string* error)
{
    if (error)
        *error = "not built yet";
    return nullptr;
}

bool SensorsSource::Init(std::string*) { return false; }
void SensorsSource::Rebind() {}
void SensorsSource::BeginPass() {}
std::optional<double> SensorsSource::ReadInput(Reading) { return std::nullopt; }
std::optional<float> SensorsSource::Temperature(int, HalfDegree) { return std::nullopt; }
void SensorsSource::ReadFanDivisors(FanDivisor&) {}
std::optional<FanReading> SensorsSource::Fan(int, const FanDivisor&, const FanPulses&) { return std::nullopt; }
std::optional<double> SensorsSource::Voltage(VoltageChannel) { return std::nullopt; }
bool SensorsSource::Mapped(Reading channel) const { return map_.At(channel).has_value(); }
ChannelOrigin SensorsSource::Origin(Reading) const { return {}; }
std::vector<SensorInfo> SensorsSource::Catalog() const { return {}; }
void SensorsSource::SetMapping(Reading channel, std::optional<SensorRef> ref)
{
    map_.Set(channel, std::move(ref));
    mapChanged_ = true;
}
std::vector<std::string> SensorsSource::SourceChips() const { return {}; }
std::string SensorsSource::AdapterOf(const std::string&) const { return {}; }

} // namespace zorva
