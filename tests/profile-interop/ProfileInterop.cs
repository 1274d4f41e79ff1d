// The .NET side of the save-record interop tests.
//   mono ProfileInterop.exe write CASE FILE   writes the case's sample with BinaryFormatter
//   mono ProfileInterop.exe check CASE FILE   reads FILE with BinaryFormatter and compares it with the sample
// The samples are built exactly as ProfileInteropTest.cpp builds them.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Reflection;

static class Samples {
    static readonly ItemID[] Heroes = {
        ItemID.A, ItemID.B, ItemID.C, ItemID.D, ItemID.E, ItemID.F, ItemID.G, ItemID.M, ItemID.N, ItemID.O, ItemID.P,
        ItemID.H, ItemID.I, ItemID.J, ItemID.K, ItemID.L, ItemID.S, ItemID.T, ItemID.U, ItemID.V, ItemID.W,
    };
    static readonly ItemID[] Skills = { ItemID.Skill_None, ItemID.CAB, ItemID.ICE, ItemID.BALL, ItemID.GUN };

    static DoiHinh StartFormation() {
        var d = new DoiHinh();
        d.quanIDs.Add(ItemID.H); d.quanSlots.Add(new int2(4, 0));
        d.quanIDs.Add(ItemID.A); d.quanSlots.Add(new int2(2, 2));
        d.quanIDs.Add(ItemID.H); d.quanSlots.Add(new int2(0, 0));
        return d;
    }

    // What a first start writes.
    public static UserData Fresh() {
        var u = new UserData {
            items = new Dictionary<ItemID, int> { { ItemID.Gold, 512 } },
            heroes = new List<UserHero>(),
            heroIDs = new List<ItemID>(),
            deadHeroID = new List<ValueTuple<ItemID, int2>>(),
            deadHeroPos = new List<int2>(),
            listDeadHero = new List<ValueTuple<ItemID, int2>>(),
            usingHero = ItemID.A,
            winCountMap = new Dictionary<int, int>(),
            doiHinh = StartFormation(),
            completedTutID = new List<int>(),
            _usingSkill = ItemID.Skill_None,
            skills = new List<UserSkill>(),
        };
        foreach (var id in Heroes) u.heroIDs.Add(id);
        foreach (var id in Heroes) u.heroes.Add(new UserHero { id = id, unlocked = id == ItemID.A || id == ItemID.H });
        for (int i = 0; i < Skills.Length; ++i) u.skills.Add(new UserSkill { id = Skills[i], goldUpgrade = i * 1000 });
        return u;
    }

    // A profile some way into the game: every member away from its default.
    public static UserData Played() {
        var u = Fresh();
        u.items = new Dictionary<ItemID, int> {
            { ItemID.Music, 1 }, { ItemID.Sound, 0 }, { ItemID.Vibrate, 1 }, { ItemID.PlayingLevel, 7 },
            { ItemID.Gold, 1234 }, { ItemID.CAB, 1 },
        };
        u.heroes[0].level = 3; u.heroes[0].curMaxLevel = 10; u.heroes[0].upStarCount = 1; u.heroes[0].enemyLevelUpCount = 2;
        u.heroes[2].unlocked = true; u.heroes[2].videoUnlock = 2;
        u.deadHeroID.Add((ItemID.A, new int2(2, 2)));
        u.deadHeroID.Add((ItemID.H, new int2(0, 1)));
        u.deadHeroPos.Add(new int2(1, 1));
        u.tutCompleted = true;
        u.usingHero = ItemID.C;
        u.map = 1;
        u.winCountMap = new Dictionary<int, int> { { 0, 3 }, { 1, 1 } };
        u.doiHinh.quanIDs.Add(ItemID.C); u.doiHinh.quanSlots.Add(new int2(1, 2));
        u.sessionCount = 5;
        u.completedTutID.Add(5);
        u._goldBuyMeele = 416;
        u._mapIndex = 1;
        u._spriteBossIndex = 2;
        u.thuaSlotMeeleAds = 1;
        u.isWatchAdsBuyUnit = true;
        u._usingSkill = ItemID.CAB;
        u.skills[1].unlocked = true; u.skills[1].oneTimeUnlock = true; u.skills[1].adsWatched = 1;
        u.skills[1].currentLevel = 4; u.skills[1].goldUpgrade = 1600; u.skills[1].skillNext = 2;
        u.nextSkill = 2;
        u.isOpenPopupCard = true;
        return u;
    }

    public static List<ScheduleTask> Timers() {
        return new List<ScheduleTask> {
            new ScheduleTask { id = ScheduleID.DailyReward, startTime = 638396640000000000, started = false },
            new ScheduleTask { id = ScheduleID.AdsWatchToday, startTime = 638400240000000000, started = true },
            new ScheduleTask { id = ScheduleID.AdsWatchDelay, startTime = 638400243000000000, started = true, onlineSeconds = 60.25 },
            new ScheduleTask { id = ScheduleID.x2SpeedTimer, startTime = 638400246000000000, started = true, onlineSeconds = 899.5 },
        };
    }
}

// Field by field, through lists and dictionaries.
static class Compare {
    public static string Diff(object read, object want, string path) {
        if (read == null || want == null) return read == want ? null : path + ": null mismatch";
        Type t = want.GetType();
        if (read.GetType() != t) return path + ": " + read.GetType() + " instead of " + t;
        if (t.IsPrimitive || t.IsEnum || t == typeof(string)) return read.Equals(want) ? null : path + ": " + read + " != " + want;
        if (read is IDictionary) {
            var a = (IDictionary)read;
            var b = (IDictionary)want;
            if (a.Count != b.Count) return path + ": count " + a.Count + " != " + b.Count;
            foreach (DictionaryEntry e in b) {
                if (!a.Contains(e.Key)) return path + ": missing key " + e.Key;
                string d = Diff(a[e.Key], e.Value, path + "[" + e.Key + "]");
                if (d != null) return d;
            }
            return null;
        }
        if (read is IList) {
            var a = (IList)read;
            var b = (IList)want;
            if (a.Count != b.Count) return path + ": count " + a.Count + " != " + b.Count;
            for (int i = 0; i < a.Count; ++i) {
                string d = Diff(a[i], b[i], path + "[" + i + "]");
                if (d != null) return d;
            }
            return null;
        }
        foreach (FieldInfo f in t.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic)) {
            string d = Diff(f.GetValue(read), f.GetValue(want), path + "." + f.Name);
            if (d != null) return d;
        }
        return null;
    }
}

static class Program {
    static readonly Dictionary<string, Func<object>> Cases = new Dictionary<string, Func<object>> {
        { "fresh", Samples.Fresh },
        { "played", Samples.Played },
        { "timers", Samples.Timers },
    };

    static int Main(string[] args) { return MonoDriver.Run(args, "ProfileInterop.exe", Cases, Compare.Diff); }
}
