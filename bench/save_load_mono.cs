// The save store's 19-file pass done with Mono's BinaryFormatter, for bench/save_load_vs_mono.sh:
// each file created and one value serialized into it (save), then opened and deserialized (load).
// Prints the median over rounds of the mean microseconds per pass.
using System;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class G_CommonData
{
    [Serializable]
    public class SavePotionData { public bool bEnable; public int nType; public int nLevel; }
}

static class SaveLoadBench
{
    static readonly string[] Files = {
        "Coin.df", "Price.df", "QLastPotion.df", "GarbageLevel.df", "GarbageCount.df", "Pot.df", "PotLvl.df",
        "QProgress.df", "HartPoint.df", "QState.df", "QEnable.df", "QNormalIdx.df", "AutoTime.df",
        "Guide_Quest.df", "Guide_Make.df", "Guide_Merge.df", "Guide_Bin.df", "PotionData.df", "CoinUpTime.df" };

    static object[] Values()
    {
        var potions = new G_CommonData.SavePotionData[16];
        var timers = new long[16];
        for (int i = 0; i < 16; ++i)
        {
            potions[i] = new G_CommonData.SavePotionData { bEnable = true, nType = i % 4, nLevel = 1 + i % 9 };
            timers[i] = 100 * i;
        }
        return new object[] {
            12345678901L, 560L, new[] { 5, 4, 7, 3 }, 0, 0, 0, new[] { 0, 3, 1, 10, 0 },
            new[] { 0, 0, 0, 0, 0, 0 }, new[] { 80, 45, 30, 100, 31, 60 }, 0, 0, 3, 120000L,
            false, true, true, false, potions, timers };
    }

    static void Save(string dir, object[] values)
    {
        for (int i = 0; i < Files.Length; ++i)
            using (var s = File.Create(Path.Combine(dir, Files[i])))
                new BinaryFormatter().Serialize(s, values[i]);
    }

    static object[] Load(string dir)
    {
        var result = new object[Files.Length];
        for (int i = 0; i < Files.Length; ++i)
            using (var s = File.Open(Path.Combine(dir, Files[i]), FileMode.Open))
                result[i] = new BinaryFormatter().Deserialize(s);
        return result;
    }

    static double Median(double[] v) { Array.Sort(v); return v[v.Length / 2]; }

    // Rounds of `passes` save passes then `passes` load passes; prints the median round's mean.
    static int Main(string[] args)
    {
        string dir = args[0];
        int passes = args.Length > 1 ? int.Parse(args[1]) : 1000;
        int rounds = args.Length > 2 ? int.Parse(args[2]) : 1;
        Directory.CreateDirectory(dir);
        var values = Values();
        for (int i = 0; i < passes / 10; ++i) { Save(dir, values); Load(dir); }  // JIT and caches warm

        var save = new double[rounds];
        var load = new double[rounds];
        for (int r = 0; r < rounds; ++r)
        {
            var sw = Stopwatch.StartNew();
            for (int i = 0; i < passes; ++i) Save(dir, values);
            save[r] = sw.Elapsed.TotalMilliseconds * 1000.0 / passes;
            sw.Restart();
            for (int i = 0; i < passes; ++i) if ((long)Load(dir)[0] != 12345678901L) return 1;
            load[r] = sw.Elapsed.TotalMilliseconds * 1000.0 / passes;
        }
        var inv = System.Globalization.CultureInfo.InvariantCulture;
        Console.WriteLine("save_us " + Median(save).ToString("F2", inv));
        Console.WriteLine("load_us " + Median(load).ToString("F2", inv));
        return 0;
    }
}
