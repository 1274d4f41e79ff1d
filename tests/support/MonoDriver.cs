// The command line both .NET interop drivers share:
//   mono DRIVER.exe write CASE FILE   writes the case's sample with BinaryFormatter
//   mono DRIVER.exe check CASE FILE   reads FILE with BinaryFormatter and compares it with the sample
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

static class MonoDriver {
    // diff(read, want, path) is null when they are the same, else where they part.
    public static int Run(string[] args, string exe, Dictionary<string, Func<object>> cases,
                          Func<object, object, string, string> diff) {
        Func<object> make;
        if (args.Length != 3 || !cases.TryGetValue(args[1], out make)) {
            Console.Error.WriteLine("usage: " + exe + " write|check CASE FILE");
            return 64;
        }
        var formatter = new BinaryFormatter();
        if (args[0] == "write") {
            using (var s = File.Create(args[2])) formatter.Serialize(s, make());
            return 0;
        }
        if (args[0] != "check") return 64;
        object read;
        try {
            using (var s = File.OpenRead(args[2])) read = formatter.Deserialize(s);
        } catch (Exception e) {
            Console.WriteLine("read failed: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
        string where = diff(read, make(), args[1]);
        if (where != null) {
            Console.WriteLine("mismatch at " + where);
            return 1;
        }
        Console.WriteLine("ok");
        return 0;
    }
}
