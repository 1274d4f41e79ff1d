// The .NET side of bench_save_vs_mono:
//   mono SaveBench.exe FILE ROUNDS
// reads FILE (a profile the game wrote) with BinaryFormatter, then times saving that record to memory
// and loading it back, and prints the best mean of five batches of ROUNDS each, in microseconds:
//   save_us 380.1
//   load_us 360.4
using System;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

static class SaveBench {
    static double BestMeanMicroseconds(int rounds, Action once) {
        for (int i = 0; i < rounds; ++i) once();  // warm-up: the JIT and the formatter's caches
        double best = double.MaxValue;
        for (int batch = 0; batch < 5; ++batch) {
            var watch = Stopwatch.StartNew();
            for (int i = 0; i < rounds; ++i) once();
            watch.Stop();
            best = Math.Min(best, watch.Elapsed.TotalMilliseconds * 1000.0 / rounds);
        }
        return best;
    }

    static int Main(string[] args) {
        if (args.Length != 2) {
            Console.Error.WriteLine("usage: SaveBench.exe FILE ROUNDS");
            return 64;
        }
        int rounds = int.Parse(args[1], CultureInfo.InvariantCulture);
        var formatter = new BinaryFormatter();
        byte[] bytes = File.ReadAllBytes(args[0]);
        object profile;
        using (var s = new MemoryStream(bytes)) profile = formatter.Deserialize(s);
        double save = BestMeanMicroseconds(rounds, () => {
            using (var s = new MemoryStream()) formatter.Serialize(s, profile);
        });
        double load = BestMeanMicroseconds(rounds, () => {
            using (var s = new MemoryStream(bytes)) formatter.Deserialize(s);
        });
        Console.WriteLine("save_us " + save.ToString("F1", CultureInfo.InvariantCulture));
        Console.WriteLine("load_us " + load.ToString("F1", CultureInfo.InvariantCulture));
        return 0;
    }
}
