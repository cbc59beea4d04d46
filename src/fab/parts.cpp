// SPDX-License-Identifier: GPL-3.0-or-later
#include "fab/parts.h"
