// The reference reader and writer of the save format: the runtime's own binary serializer
// on the same two types the game writes.
//   SavePeer read FILE            prints the record in FILE as JSON
//   SavePeer write JSON FILE      writes the record described by JSON (equal strings share one
//                                 instance, so the serializer writes member references)
//   SavePeer time FILE N          times N writes and N reads of the record in FILE
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public static class SavePeer
{
    public static int Main(string[] args)
    {
        try
        {
            if (args.Length == 2 && args[0] == "read")
            {
                Console.Out.Write(ToJson(ReadRecord(File.ReadAllBytes(args[1]))));
                return 0;
            }
            if (args.Length == 3 && args[0] == "write")
            {
                var record = FromJson(JsonParser.Parse(File.ReadAllText(args[1], Encoding.UTF8)));
                using (var file = File.Create(args[2])) new BinaryFormatter().Serialize(file, record);
                return 0;
            }
            if (args.Length == 3 && args[0] == "time")
            {
                Time(File.ReadAllBytes(args[1]), int.Parse(args[2], CultureInfo.InvariantCulture));
                return 0;
            }
            Console.Error.WriteLine("usage: SavePeer read FILE | write JSON FILE | time FILE N");
            return 2;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("SavePeer: " + e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }

    static MyLevelData ReadRecord(byte[] bytes)
    {
        using (var stream = new MemoryStream(bytes)) return (MyLevelData)new BinaryFormatter().Deserialize(stream);
    }

    static void Time(byte[] bytes, int iterations)
    {
        var record = ReadRecord(bytes);
        var formatter = new BinaryFormatter();
        var output = new MemoryStream();
        for (int i = 0; i < 50; i++) { output.SetLength(0); formatter.Serialize(output, record); ReadRecord(bytes); }

        var watch = Stopwatch.StartNew();
        for (int i = 0; i < iterations; i++) { output.SetLength(0); formatter.Serialize(output, record); }
        double writeUs = watch.Elapsed.TotalMilliseconds * 1000.0 / iterations;

        watch.Restart();
        for (int i = 0; i < iterations; i++) formatter.Deserialize(new MemoryStream(bytes));
        double readUs = watch.Elapsed.TotalMilliseconds * 1000.0 / iterations;

        Console.Out.WriteLine("peer_write: " + writeUs.ToString("F2", CultureInfo.InvariantCulture) + " us");
        Console.Out.WriteLine("peer_read: " + readUs.ToString("F2", CultureInfo.InvariantCulture) + " us");
    }

    // ---- record -> JSON ----

    static string ToJson(MyLevelData d)
    {
        var s = new StringBuilder("{");
        Floats(s, "arrayOfPositionsX", d.arrayOfPositionsX); s.Append(',');
        Floats(s, "arrayOfPositionsY", d.arrayOfPositionsY); s.Append(',');
        Floats(s, "arrayOfPositionsZ", d.arrayOfPositionsZ); s.Append(',');
        Floats(s, "arrayOfLocalScaleX", d.arrayOfLocalScaleX); s.Append(',');
        Ints(s, "arrayOfBaseSortingOrder", d.arrayOfBaseSortingOrder); s.Append(',');
        Key(s, "arrayOfSortingLayerName");
        if (d.arrayOfSortingLayerName == null) s.Append("null");
        else
        {
            s.Append('[');
            for (int i = 0; i < d.arrayOfSortingLayerName.Length; i++)
            {
                if (i > 0) s.Append(',');
                Str(s, d.arrayOfSortingLayerName[i]);
            }
            s.Append(']');
        }
        s.Append(',');
        Bools(s, "arrayOfIsAllowToDrag", d.arrayOfIsAllowToDrag); s.Append(',');
        Bools(s, "arrayOfActiveStatus", d.arrayOfActiveStatus); s.Append(',');
        Ints(s, "arrayOfGeneratorObjectUsed", d.arrayOfGeneratorObjectUsed); s.Append(',');
        Bools(s, "arrayOfSwitcherObjectsUsed", d.arrayOfSwitcherObjectsUsed); s.Append(',');
        Ints(s, "arrayOfStateChangerObjectsUsed", d.arrayOfStateChangerObjectsUsed); s.Append(',');
        Key(s, "arrayOfStructure");
        if (d.arrayOfStructure == null) s.Append("null");
        else
        {
            s.Append('[');
            for (int i = 0; i < d.arrayOfStructure.Length; i++)
            {
                if (i > 0) s.Append(',');
                s.Append("{\"childIndex\":").Append(d.arrayOfStructure[i].childIndex.ToString(CultureInfo.InvariantCulture));
                s.Append(",\"parentIndex\":").Append(d.arrayOfStructure[i].parentIndex.ToString(CultureInfo.InvariantCulture));
                s.Append('}');
            }
            s.Append(']');
        }
        s.Append(',');
        Key(s, "CameraX"); Float(s, d.CameraX);
        return s.Append("}\n").ToString();
    }

    static void Key(StringBuilder s, string name) { Str(s, name); s.Append(':'); }

    static void Float(StringBuilder s, float v)
    {
        // Non-finite values have no JSON number; they travel as strings, as the game's tool writes them.
        if (float.IsNaN(v)) s.Append("\"NaN\"");
        else if (float.IsPositiveInfinity(v)) s.Append("\"Infinity\"");
        else if (float.IsNegativeInfinity(v)) s.Append("\"-Infinity\"");
        else if (v == 0 && float.IsNegative(v)) s.Append("-0.0");
        else s.Append(v.ToString("G9", CultureInfo.InvariantCulture));
    }

    static void Floats(StringBuilder s, string name, float[] a)
    {
        Key(s, name);
        if (a == null) { s.Append("null"); return; }
        s.Append('[');
        for (int i = 0; i < a.Length; i++) { if (i > 0) s.Append(','); Float(s, a[i]); }
        s.Append(']');
    }

    static void Ints(StringBuilder s, string name, int[] a)
    {
        Key(s, name);
        if (a == null) { s.Append("null"); return; }
        s.Append('[');
        for (int i = 0; i < a.Length; i++) { if (i > 0) s.Append(','); s.Append(a[i].ToString(CultureInfo.InvariantCulture)); }
        s.Append(']');
    }

    static void Bools(StringBuilder s, string name, bool[] a)
    {
        Key(s, name);
        if (a == null) { s.Append("null"); return; }
        s.Append('[');
        for (int i = 0; i < a.Length; i++) { if (i > 0) s.Append(','); s.Append(a[i] ? "true" : "false"); }
        s.Append(']');
    }

    static void Str(StringBuilder s, string v)
    {
        if (v == null) { s.Append("null"); return; }
        s.Append('"');
        foreach (char c in v)
        {
            if (c == '"') s.Append("\\\"");
            else if (c == '\\') s.Append("\\\\");
            else if (c < 0x20 || c > 0x7e) s.Append("\\u").Append(((int)c).ToString("x4"));
            else s.Append(c);
        }
        s.Append('"');
    }

    // ---- JSON -> record ----

    static MyLevelData FromJson(object json)
    {
        var o = (Dictionary<string, object>)json;
        var pool = new Dictionary<string, string>();
        var names = (List<object>)o["arrayOfSortingLayerName"];
        var structure = (List<object>)o["arrayOfStructure"];
        var d = new MyLevelData(0, 0, 0, 0, 0);
        d.arrayOfPositionsX = ToFloats(o["arrayOfPositionsX"]);
        d.arrayOfPositionsY = ToFloats(o["arrayOfPositionsY"]);
        d.arrayOfPositionsZ = ToFloats(o["arrayOfPositionsZ"]);
        d.arrayOfLocalScaleX = ToFloats(o["arrayOfLocalScaleX"]);
        d.arrayOfBaseSortingOrder = ToInts(o["arrayOfBaseSortingOrder"]);
        d.arrayOfSortingLayerName = new string[names.Count];
        for (int i = 0; i < names.Count; i++)
        {
            var name = (string)names[i];
            if (name != null && !pool.ContainsKey(name)) pool[name] = name;
            d.arrayOfSortingLayerName[i] = name == null ? null : pool[name];
        }
        d.arrayOfIsAllowToDrag = ToBools(o["arrayOfIsAllowToDrag"]);
        d.arrayOfActiveStatus = ToBools(o["arrayOfActiveStatus"]);
        d.arrayOfGeneratorObjectUsed = ToInts(o["arrayOfGeneratorObjectUsed"]);
        d.arrayOfSwitcherObjectsUsed = ToBools(o["arrayOfSwitcherObjectsUsed"]);
        d.arrayOfStateChangerObjectsUsed = ToInts(o["arrayOfStateChangerObjectsUsed"]);
        d.arrayOfStructure = new serializationInfo[structure.Count];
        for (int i = 0; i < structure.Count; i++)
        {
            var e = (Dictionary<string, object>)structure[i];
            d.arrayOfStructure[i].childIndex = ToInt(e["childIndex"]);
            d.arrayOfStructure[i].parentIndex = ToInt(e["parentIndex"]);
        }
        d.CameraX = ToFloat(o["CameraX"]);
        return d;
    }

    static float ToFloat(object v)
    {
        var text = v as string;
        if (text == "NaN") return float.NaN;
        if (text == "Infinity") return float.PositiveInfinity;
        if (text == "-Infinity") return float.NegativeInfinity;
        var number = ((JsonNumber)v).Text;
        float f = float.Parse(number, NumberStyles.Float, CultureInfo.InvariantCulture);
        // This runtime's parser drops the sign of a negative zero.
        return f == 0 && number.StartsWith("-") ? -0.0f : f;
    }

    static int ToInt(object v) { return int.Parse(((JsonNumber)v).Text, NumberStyles.Integer, CultureInfo.InvariantCulture); }

    static float[] ToFloats(object v)
    {
        var list = (List<object>)v;
        var a = new float[list.Count];
        for (int i = 0; i < a.Length; i++) a[i] = ToFloat(list[i]);
        return a;
    }

    static int[] ToInts(object v)
    {
        var list = (List<object>)v;
        var a = new int[list.Count];
        for (int i = 0; i < a.Length; i++) a[i] = ToInt(list[i]);
        return a;
    }

    static bool[] ToBools(object v)
    {
        var list = (List<object>)v;
        var a = new bool[list.Count];
        for (int i = 0; i < a.Length; i++) a[i] = (bool)list[i];
        return a;
    }
}

// A number kept as its text, so each field parses it at its own type.
class JsonNumber
{
    public string Text;
}

// A small JSON parser: objects become dictionaries, arrays lists, numbers JsonNumber.
class JsonParser
{
    readonly string text;
    int pos;

    JsonParser(string text) { this.text = text; }

    public static object Parse(string text)
    {
        var p = new JsonParser(text);
        var v = p.Value();
        p.Space();
        if (p.pos != text.Length) throw new FormatException("trailing characters at " + p.pos);
        return v;
    }

    void Space() { while (pos < text.Length && char.IsWhiteSpace(text[pos])) pos++; }

    char Peek() { if (pos >= text.Length) throw new FormatException("unexpected end"); return text[pos]; }

    void Expect(char c) { if (Peek() != c) throw new FormatException("expected '" + c + "' at " + pos); pos++; }

    object Value()
    {
        Space();
        char c = Peek();
        if (c == '{')
        {
            pos++;
            var o = new Dictionary<string, object>();
            Space();
            if (Peek() == '}') { pos++; return o; }
            while (true)
            {
                Space();
                var key = String();
                Space(); Expect(':');
                o[key] = Value();
                Space();
                if (Peek() == ',') { pos++; continue; }
                Expect('}');
                return o;
            }
        }
        if (c == '[')
        {
            pos++;
            var a = new List<object>();
            Space();
            if (Peek() == ']') { pos++; return a; }
            while (true)
            {
                a.Add(Value());
                Space();
                if (Peek() == ',') { pos++; continue; }
                Expect(']');
                return a;
            }
        }
        if (c == '"') return String();
        if (Word("true")) return true;
        if (Word("false")) return false;
        if (Word("null")) return null;
        int start = pos;
        while (pos < text.Length && "+-0123456789.eE".IndexOf(text[pos]) >= 0) pos++;
        if (pos == start) throw new FormatException("unexpected character at " + pos);
        return new JsonNumber { Text = text.Substring(start, pos - start) };
    }

    bool Word(string w)
    {
        if (string.CompareOrdinal(text, pos, w, 0, w.Length) != 0) return false;
        pos += w.Length;
        return true;
    }

    string String()
    {
        Expect('"');
        var s = new StringBuilder();
        while (true)
        {
            char c = Peek();
            pos++;
            if (c == '"') return s.ToString();
            if (c != '\\') { s.Append(c); continue; }
            char e = Peek();
            pos++;
            switch (e)
            {
                case 'n': s.Append('\n'); break;
                case 't': s.Append('\t'); break;
                case 'r': s.Append('\r'); break;
                case 'b': s.Append('\b'); break;
                case 'f': s.Append('\f'); break;
                case 'u':
                    s.Append((char)int.Parse(text.Substring(pos, 4), NumberStyles.HexNumber, CultureInfo.InvariantCulture));
                    pos += 4;
                    break;
                default: s.Append(e); break;
            }
        }
    }
}
