/*
 * Maps a reading kind to its libsensors feature prefix and to a word for messages. A value outside
 * the three kinds falls back to the temperature strings.
 */
#include "readings/SensorCatalog.h"

namespace zorva {

const char* KindName(ReadingKind kind)
{
    switch (kind) {
    case ReadingKind::Temperature: return "temp";
    case ReadingKind::Voltage: return "in";
    case ReadingKind::Fan: return "fan";
    }
    return "temp";
}

const char* KindWord(ReadingKind kind)
{
    switch (kind) {
    case ReadingKind::Temperature: return "temperature";
    case ReadingKind::Voltage: return "voltage";
    case ReadingKind::Fan: return "fan";
    }
    return "temperature";
}

} // namespace zorva
