// Every sprite class of the game world.
#pragma once
#include "world/Bonuses.h"
#include "world/Cells.h"
#include "world/Decorations.h"
#include "world/Fish.h"
#include "world/GameConstants.h"
#include "world/GameProcedures.h"
#include "world/Player.h"
#include "world/Scenery.h"
