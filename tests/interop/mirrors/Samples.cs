// Mirrors of the C++ test records in tests/engine/nrbf/SampleRecords.h: same class names, member names,
// member order and types. Compiled into Assembly-CSharp.dll, the library name the game writes.
using System;
using System.Collections.Generic;

public enum ItemID { None = 0, A = 1, H = 8, K = 11, Gold = 100, Gem = 101, Skill_None = 300 }

public enum ScheduleID { None = 0, DailyReward = 1, AdsWatchToday = 2, AdsWatchDelay = 3 }

[Serializable]
public class int2 {
    public int x;
    public int y;
    public int2(int x, int y) { this.x = x; this.y = y; }
}

[Serializable]
public class Hero {
    public ItemID id;
    public bool unlocked;
    public int level = 1;
    public int curMaxLevel = 5;
}

[Serializable]
public class Formation {
    public List<ItemID> quanIDs = new List<ItemID>();
    public List<int2> quanSlots = new List<int2>();
}

[Serializable]
public class Timer {
    public ScheduleID id;
    public long startTime;
    public bool started;
    public int usedPeriodCount;
    public double onlineSeconds;
}

[Serializable]
public class Squad {
    public ItemID leader;
    public bool ready;
    public int level;
    public long ticks;
    public double seconds;
    public string name;
    public int2 @base;
    public List<int2> cells;
    public Dictionary<ItemID, int> items;
    public List<ValueTuple<ItemID, int2>> dead;
}

[Serializable]
public class Profile {
    [Serializable]
    public class Badge {
        public string title;
        public int rank;
    }

    public Dictionary<ItemID, int> items;
    public List<Hero> heroes;
    public List<ItemID> heroIDs;
    public List<ValueTuple<ItemID, int2>> deadHeroID;
    public List<ValueTuple<ItemID, int2>> listDeadHero;
    public bool tutCompleted;
    public ItemID usingHero;
    public Dictionary<int, int> winCountMap;
    public Formation formation;
    public int2 home;
    public int2 last;
    public Hero missing;
    public List<int> completedTutID;
    public string note;
    public string name;
    public long ticks;
    public double seconds;
    public Badge badge;
    public float ratio;
    public byte small;
    public sbyte tiny;
    public short mid;
    public ushort port;
    public uint count;
    public ulong big;
}
