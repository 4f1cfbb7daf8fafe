// Reads every case of Cases.cs from a folder of files written by our own NRBF writer with the real
// BinaryFormatter and compares the values. Exit 0 when every file reads back as its case's value.
using System;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

static class Check
{
    static int Main(string[] args)
    {
        if (args.Length != 1) { Console.Error.WriteLine("usage: Check.exe DIR"); return 2; }
        int failures = 0, count = 0;
        foreach (var c in Case.All())
        {
            ++count;
            try
            {
                object o;
                using (var s = File.OpenRead(Path.Combine(args[0], c.File)))
                    o = new BinaryFormatter().Deserialize(s);
                if (!c.Matches(o)) { Console.WriteLine("MISMATCH " + c.File); ++failures; }
            }
            catch (Exception e)
            {
                Console.WriteLine("FAIL " + c.File + ": " + e.GetType().Name + ": " + e.Message);
                ++failures;
            }
        }
        Console.WriteLine(failures == 0 ? "OK: Mono read all " + count + " files" : failures + " of " + count + " files failed");
        return failures == 0 ? 0 : 1;
    }
}
