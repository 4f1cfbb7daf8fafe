// The values of the fixture set, shared by the generator and the checker: one entry per file, with
// the kind and the value. The manifest written from this list is what the C++ tests compare with.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Linq;

public class Case
{
    public string File;
    public string Kind;   // bool int32 int64 int32[] int64[] potion[]
    public object Value;

    public Case(string file, string kind, object value) { File = file; Kind = kind; Value = value; }

    public static G_CommonData.SavePotionData P(bool e, int t, int l)
    {
        var p = new G_CommonData.SavePotionData();
        p.bEnable = e; p.nType = t; p.nLevel = l;
        return p;
    }

    // "kind v1 v2 ..." as the C++ tests parse it; potions as enable,type,level triples.
    public string ManifestLine()
    {
        var parts = new List<string> { File, Kind };
        switch (Kind)
        {
            case "bool": parts.Add((bool)Value ? "1" : "0"); break;
            case "int32": parts.Add(((int)Value).ToString(CultureInfo.InvariantCulture)); break;
            case "int64": parts.Add(((long)Value).ToString(CultureInfo.InvariantCulture)); break;
            case "int32[]": parts.AddRange(((int[])Value).Select(v => v.ToString(CultureInfo.InvariantCulture))); break;
            case "int64[]": parts.AddRange(((long[])Value).Select(v => v.ToString(CultureInfo.InvariantCulture))); break;
            case "potion[]":
                parts.AddRange(((G_CommonData.SavePotionData[])Value).Select(
                    p => (p.bEnable ? "1" : "0") + "," + p.nType + "," + p.nLevel));
                break;
        }
        return string.Join(" ", parts);
    }

    public static G_CommonData.SavePotionData[] Shelf()
    {
        var a = new G_CommonData.SavePotionData[16];
        for (int i = 0; i < 16; ++i)
            a[i] = (i % 3 == 2) ? P(false, 0, 0) : P(true, i % 4, 1 + (i * 5) % 9);
        return a;
    }

    public static List<Case> All()
    {
        var c = new List<Case>();
        c.Add(new Case("bool_false.df", "bool", false));
        c.Add(new Case("bool_true.df", "bool", true));
        c.Add(new Case("int32_zero.df", "int32", 0));
        c.Add(new Case("int32_typical.df", "int32", 7));
        c.Add(new Case("int32_minus1.df", "int32", -1));
        c.Add(new Case("int32_max.df", "int32", int.MaxValue));
        c.Add(new Case("int32_min.df", "int32", int.MinValue));
        c.Add(new Case("int64_zero.df", "int64", 0L));
        c.Add(new Case("int64_typical.df", "int64", 2000L));
        c.Add(new Case("int64_minus1.df", "int64", -1L));
        c.Add(new Case("int64_2p31.df", "int64", 2147483648L));
        c.Add(new Case("int64_5e9.df", "int64", 5000000000L));
        c.Add(new Case("int64_max.df", "int64", long.MaxValue));
        c.Add(new Case("int64_min.df", "int64", long.MinValue));
        c.Add(new Case("int32arr_empty.df", "int32[]", new int[0]));
        c.Add(new Case("int32arr_minus1.df", "int32[]", new int[] { -1, -1, -1, -1 }));
        c.Add(new Case("int32arr_mixed.df", "int32[]", new int[] { 30, 100, -1, int.MaxValue, int.MinValue, 0 }));
        c.Add(new Case("int64arr_empty.df", "int64[]", new long[0]));
        c.Add(new Case("int64arr_16.df", "int64[]", Enumerable.Range(0, 16).Select(
            i => i == 3 ? -1L : i == 7 ? 5000000000L : (long)i * 375).ToArray()));
        c.Add(new Case("potions_empty.df", "potion[]", new G_CommonData.SavePotionData[0]));
        c.Add(new Case("potions_one.df", "potion[]", new[] { P(true, 3, 9) }));
        c.Add(new Case("potions_16.df", "potion[]", Shelf()));
        c.Add(new Case("potions_16_empty.df", "potion[]",
            Enumerable.Range(0, 16).Select(i => P(false, 0, 0)).ToArray()));

        // A complete save folder, the 19 files in the game's order.
        c.Add(new Case("save/Coin.df", "int64", 123456789012L));
        c.Add(new Case("save/Price.df", "int64", 350L));
        c.Add(new Case("save/QLastPotion.df", "int32[]", new int[] { 3, -1, 9, 2 }));
        c.Add(new Case("save/GarbageLevel.df", "int32", 4));
        c.Add(new Case("save/GarbageCount.df", "int32", 21));
        c.Add(new Case("save/Pot.df", "int32", 3));
        c.Add(new Case("save/PotLvl.df", "int32[]", new int[] { 0, 2, 0, 10, 1 }));
        c.Add(new Case("save/QProgress.df", "int32[]", new int[] { 2, 0, 0, 0, 0, 0 }));
        c.Add(new Case("save/HartPoint.df", "int32[]", new int[] { 55, 30, 100, 30, 29, 31 }));
        c.Add(new Case("save/QState.df", "int32", 3));
        c.Add(new Case("save/QEnable.df", "int32", 4));
        c.Add(new Case("save/QNormalIdx.df", "int32", -1));
        c.Add(new Case("save/AutoTime.df", "int64", 3000000000L));
        c.Add(new Case("save/Guide_Quest.df", "bool", true));
        c.Add(new Case("save/Guide_Make.df", "bool", true));
        c.Add(new Case("save/Guide_Merge.df", "bool", false));
        c.Add(new Case("save/Guide_Bin.df", "bool", true));
        c.Add(new Case("save/PotionData.df", "potion[]", Shelf()));
        c.Add(new Case("save/CoinUpTime.df", "int64[]", Enumerable.Range(0, 16).Select(
            i => i == 5 ? 3000000000L : (long)i * 401).ToArray()));
        return c;
    }

    // Value equality for the checker (arrays element by element, potions member by member).
    public bool Matches(object o)
    {
        switch (Kind)
        {
            case "bool": return o is bool && (bool)o == (bool)Value;
            case "int32": return o is int && (int)o == (int)Value;
            case "int64": return o is long && (long)o == (long)Value;
            case "int32[]": return o is int[] && ((int[])o).SequenceEqual((int[])Value);
            case "int64[]": return o is long[] && ((long[])o).SequenceEqual((long[])Value);
            case "potion[]":
                var a = o as G_CommonData.SavePotionData[];
                var b = (G_CommonData.SavePotionData[])Value;
                if (a == null || a.Length != b.Length) return false;
                for (int i = 0; i < a.Length; ++i)
                    if (a[i] == null || a[i].bEnable != b[i].bEnable || a[i].nType != b[i].nType || a[i].nLevel != b[i].nLevel)
                        return false;
                return true;
        }
        return false;
    }
}
