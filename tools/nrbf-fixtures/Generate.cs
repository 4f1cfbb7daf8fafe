// Writes every case of Cases.cs with the real BinaryFormatter into the fixture folder, plus
// manifest.txt ("file kind values...") for the C++ tests.
using System;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

static class Generate
{
    static int Main(string[] args)
    {
        if (args.Length != 1) { Console.Error.WriteLine("usage: Generate.exe OUTDIR"); return 2; }
        string dir = args[0];
        Directory.CreateDirectory(Path.Combine(dir, "save"));
        using (var manifest = new StreamWriter(Path.Combine(dir, "manifest.txt")))
        {
            manifest.NewLine = "\n";
            manifest.WriteLine("# file kind values; written by tools/nrbf-fixtures/Generate.cs with Mono's BinaryFormatter");
            foreach (var c in Case.All())
            {
                using (var s = File.Create(Path.Combine(dir, c.File)))
                    new BinaryFormatter().Serialize(s, c.Value);
                manifest.WriteLine(c.ManifestLine());
            }
        }
        return 0;
    }
}
