#include "ChipControl.h"
