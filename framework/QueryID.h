#pragma once

// Query groups of pooled live objects. None and Max are no groups; Max is the number of groups.
enum class QueryID : int {
    None = -1,
    AllEnemy = 0,
    Enemy = 1,
    Player = 2,
    AllCharacter = 3,
    Max = 4,
};
