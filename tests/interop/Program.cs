// The .NET side of the interop tests.
//   mono NrbfInterop.exe write CASE FILE   writes the case's sample with BinaryFormatter
//   mono NrbfInterop.exe check CASE FILE   reads FILE with BinaryFormatter and compares it with the sample
// To cover a new save record: add its mirror under mirrors/, a case here that builds the same value as
// the C++ test, and the C++ counterpart in tests/interop/InteropTest.cpp.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Reflection;

static class Samples {
    public static int2 Int2() { return new int2(2, 1); }

    public static List<Hero> Heroes() {
        return new List<Hero> {
            new Hero { id = ItemID.A, unlocked = true, level = 3, curMaxLevel = 5 },
            new Hero { id = ItemID.H, unlocked = true, level = 1, curMaxLevel = 5 },
            new Hero { id = ItemID.K, unlocked = false, level = 1, curMaxLevel = 5 },
            new Hero { id = ItemID.Gem, unlocked = false, level = 7, curMaxLevel = 10 },
            new Hero { id = ItemID.Gold, unlocked = true, level = 10, curMaxLevel = 10 },
        };
    }

    public static Dictionary<ItemID, int> Items() {
        return new Dictionary<ItemID, int> { { ItemID.A, 1 }, { ItemID.H, -4 }, { ItemID.Gold, 512 }, { ItemID.Skill_None, 0 } };
    }

    public static List<ValueTuple<ItemID, int2>> Pairs() {
        return new List<ValueTuple<ItemID, int2>> { (ItemID.H, new int2(4, 0)), (ItemID.A, new int2(2, 2)) };
    }

    public static List<Timer> Timers() {
        return new List<Timer> {
            new Timer { id = ScheduleID.DailyReward, startTime = 637134336000000000, started = true, onlineSeconds = 0.0 },
            new Timer { id = ScheduleID.AdsWatchToday, startTime = 638400000000000000, started = false, onlineSeconds = 1234.5678 },
            new Timer { id = ScheduleID.AdsWatchDelay, startTime = -1, started = true, onlineSeconds = -0.25 },
        };
    }

    public static Squad Squad() {
        return new Squad {
            leader = ItemID.H, ready = true, level = 7, ticks = 638000000000000000, seconds = 2.5, name = "red",
            @base = new int2(1, 2),
            cells = new List<int2> { new int2(0, 0), new int2(4, 2) },
            items = new Dictionary<ItemID, int> { { ItemID.A, 2 }, { ItemID.Gold, 300 } },
            dead = new List<ValueTuple<ItemID, int2>> { (ItemID.A, new int2(3, 1)) },
        };
    }

    public static Profile Profile() {
        var home = new int2(3, 1);
        return new Profile {
            items = Items(),
            heroes = Heroes(),
            heroIDs = new List<ItemID> { ItemID.A, ItemID.H, ItemID.K },
            deadHeroID = Pairs(),
            listDeadHero = new List<ValueTuple<ItemID, int2>> { (ItemID.K, new int2(0, 1)) },
            tutCompleted = true,
            usingHero = ItemID.H,
            winCountMap = new Dictionary<int, int> { { 0, 2 }, { 3, 5 } },
            formation = new Formation {
                quanIDs = new List<ItemID> { ItemID.H, ItemID.A, ItemID.H },
                quanSlots = new List<int2> { new int2(4, 0), new int2(2, 2), new int2(0, 0) },
            },
            home = home,
            last = home,
            missing = null,
            completedTutID = null,
            note = null,
            name = "Rowfall \u00fc\u2713",
            ticks = 637134336000000000,
            seconds = 1234.5678,
            badge = new Profile.Badge { title = new string('x', 150), rank = 9 },
            ratio = 0.25f, small = 200, tiny = -5, mid = -300, port = 60000, count = 4000000000u, big = 18000000000000000000ul,
        };
    }

    public static Forms Forms() {
        var f = new Forms {
            b = true, u8 = 200, i8 = -5, i16 = -300, u16 = 60000, u32 = 4000000000u, u64 = 18000000000000000000ul,
            f = 1.25f, c = 'A', wide = '\u00e9', money = 1.5m,
            when = new DateTime(2020, 1, 2, 3, 4, 5, DateTimeKind.Utc), span = TimeSpan.FromSeconds(90),
            words = new string[] { "x", null, "y" },
            things = new object[] { 1, "s", null, null, new int2(1, 1) },
            numbers = new int[] { 5, 6 },
            cells = new int2[] { null, new int2(2, 2) },
            grid = new int[2, 3] { { 1, 2, 3 }, { 4, 5, 6 } },
            jagged = new int[][] { new int[] { 1 }, null },
            boxed = 42L,
            sparse = new int2[300],
        };
        f.sparse[299] = new int2(9, 9);
        return f;
    }

    // Empty and full dictionaries in one list: one class, two descriptions.
    public static List<Dictionary<int, int>> Tables() {
        return new List<Dictionary<int, int>> {
            new Dictionary<int, int>(),
            new Dictionary<int, int> { { 1, 2 }, { 3, 4 } },
            new Dictionary<int, int>(),
            new Dictionary<int, int> { { 5, 6 } },
        };
    }

    public static Profile FreshProfile() {
        return new Profile {
            items = new Dictionary<ItemID, int>(),
            heroes = new List<Hero>(),
            heroIDs = new List<ItemID>(),
            deadHeroID = new List<ValueTuple<ItemID, int2>>(),
            listDeadHero = new List<ValueTuple<ItemID, int2>>(),
            winCountMap = new Dictionary<int, int>(),
            formation = new Formation(),
            completedTutID = new List<int>(),
            name = "new",
            badge = new Profile.Badge { title = "" },
        };
    }
}

// Field-by-field comparison of what was read with the sample; shared objects must pair up one to one.
class DeepCompare {
    readonly Dictionary<object, object> seen = new Dictionary<object, object>(new IdentityComparer());
    readonly Dictionary<object, object> back = new Dictionary<object, object>(new IdentityComparer());
    public string Failure;

    class IdentityComparer : IEqualityComparer<object> {
        public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
        public int GetHashCode(object o) { return System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(o); }
    }

    bool Fail(string path, string why) { Failure = path + ": " + why; return false; }

    public bool Same(object read, object want, string path) {
        if (read == null || want == null) return read == want || Fail(path, "null mismatch");
        Type t = want.GetType();
        if (read.GetType() != t) return Fail(path, read.GetType() + " instead of " + t);
        if (t.IsPrimitive || t.IsEnum || t == typeof(string)) return read.Equals(want) || Fail(path, read + " != " + want);
        if (!t.IsValueType) {
            object paired;
            if (seen.TryGetValue(read, out paired)) return ReferenceEquals(paired, want) || Fail(path, "sharing differs");
            if (back.ContainsKey(want)) return Fail(path, "sharing differs");
            seen[read] = want;
            back[want] = read;
        }
        if (read is IDictionary) {
            var a = (IDictionary)read;
            var b = (IDictionary)want;
            if (a.Count != b.Count) return Fail(path, "count " + a.Count + " != " + b.Count);
            foreach (DictionaryEntry e in b) {
                if (!a.Contains(e.Key)) return Fail(path, "missing key " + e.Key);
                if (!Same(a[e.Key], e.Value, path + "[" + e.Key + "]")) return false;
            }
            return true;
        }
        if (read is Array && ((Array)read).Rank > 1) {
            var a = (Array)read;
            var b = (Array)want;
            if (a.Rank != b.Rank) return Fail(path, "rank differs");
            for (int d = 0; d < a.Rank; ++d) {
                if (a.GetLength(d) != b.GetLength(d)) return Fail(path, "length differs");
            }
            IEnumerator ea = a.GetEnumerator(), eb = b.GetEnumerator();
            for (int i = 0; ea.MoveNext() && eb.MoveNext(); ++i) {
                if (!Same(ea.Current, eb.Current, path + "[" + i + "]")) return false;
            }
            return true;
        }
        if (read is IList) {
            var a = (IList)read;
            var b = (IList)want;
            if (a.Count != b.Count) return Fail(path, "count " + a.Count + " != " + b.Count);
            for (int i = 0; i < a.Count; ++i) {
                if (!Same(a[i], b[i], path + "[" + i + "]")) return false;
            }
            return true;
        }
        foreach (FieldInfo f in t.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic)) {
            if (!Same(f.GetValue(read), f.GetValue(want), path + "." + f.Name)) return false;
        }
        return true;
    }
}

static class Program {
    static readonly Dictionary<string, Func<object>> Cases = new Dictionary<string, Func<object>> {
        { "int2", Samples.Int2 },
        { "heroes", Samples.Heroes },
        { "items", Samples.Items },
        { "pairs", Samples.Pairs },
        { "timers", Samples.Timers },
        { "squad", Samples.Squad },
        { "profile", Samples.Profile },
        { "fresh", Samples.FreshProfile },
        { "tables", Samples.Tables },
        { "forms", Samples.Forms },
    };

    static int Main(string[] args) {
        return MonoDriver.Run(args, "NrbfInterop.exe", Cases, (read, want, path) => {
            var compare = new DeepCompare();
            return compare.Same(read, want, path) ? null : compare.Failure;
        });
    }
}
