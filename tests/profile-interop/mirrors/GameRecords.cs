// Mirrors of the game's save records (data/UserData.h, UserHero.h, UserSkill.h, DoiHinh.h,
// ScheduleTask.h, framework/Int2.h): same class names, member names, order and types, compiled into
// Assembly-CSharp.dll, the library name the game writes. Enumerations list only the values the
// samples use, with the game's numbers.
using System;
using System.Collections.Generic;

public enum ItemID {
    None = 0, Music = 1, Sound = 2, Vibrate = 3, PlayingLevel = 8, Gold = 10,
    A = 501, B = 502, C = 503, D = 504, E = 505, F = 506, G = 507, M = 508, N = 509, O = 510, P = 511,
    I = 601, J = 602, H = 603, K = 604, L = 605, S = 606, T = 607, U = 608, V = 609, W = 610,
    CAB = 1100, GUN = 1101, ICE = 1102, BALL = 1103, Skill_None = 1202,
}

public enum ScheduleID { None = 0, DailyReward = 1, AdsWatchToday = 2, AdsWatchDelay = 3, x2SpeedTimer = 4 }

[Serializable]
public class int2 {
    public int x;
    public int y;
    public int2(int x, int y) { this.x = x; this.y = y; }
}

[Serializable]
public class DoiHinh {
    public List<ItemID> quanIDs = new List<ItemID>();
    public List<int2> quanSlots = new List<int2>();
}

[Serializable]
public class UserHero {
    public ItemID id;
    public bool unlocked;
    public int videoUnlock;
    public int level = 1;
    public int curMaxLevel = 5;
    public int upStarCount;
    public int enemyLevelUpCount = 1;
}

[Serializable]
public class UserSkill {
    public ItemID id;
    public bool unlocked;
    public bool oneTimeUnlock;
    public int skillNext = 1;
    public int adsWatched;
    public int currentLevel = 1;
    public int goldUpgrade;
}

[Serializable]
public class UserData {
    public Dictionary<ItemID, int> items;
    public List<UserHero> heroes;
    public List<ItemID> heroIDs;
    public List<ValueTuple<ItemID, int2>> deadHeroID;
    public List<int2> deadHeroPos;
    public List<ValueTuple<ItemID, int2>> listDeadHero;
    public bool tutCompleted;
    public ItemID usingHero;
    public int map;
    public Dictionary<int, int> winCountMap;
    public DoiHinh doiHinh;
    public int sessionCount = -1;
    public List<int> completedTutID;
    public int _goldBuyMeele = 288;
    public int _goldBuyRange = 288;
    public int _mapIndex;
    public int _spriteBossIndex;
    public int thuaSlotRangeAds;
    public int thuaSlotMeeleAds;
    public bool isWatchAdsBuyUnit;
    public ItemID _usingSkill;
    public List<UserSkill> skills;
    public int nextSkill = 1;
    public bool isOpenPopupCard;
    public bool isUnlockX2Speed;
}

[Serializable]
public class ScheduleTask {
    public ScheduleID id;
    public long startTime;
    public bool started;
    public int usedPeriodCount;
    public double onlineSeconds;
}
