// A class with the record kinds the game's records never use (every primitive type, multi-dimensional,
// jagged, object and string arrays, boxed values, long null runs). Only the generic reader reads it.
using System;

[Serializable]
public class Forms {
    public bool b;
    public byte u8;
    public sbyte i8;
    public short i16;
    public ushort u16;
    public uint u32;
    public ulong u64;
    public float f;
    public char c;
    public char wide;
    public decimal money;
    public DateTime when;
    public TimeSpan span;
    public string[] words;
    public object[] things;
    public int[] numbers;
    public int2[] cells;
    public int[,] grid;
    public int[][] jagged;
    public object boxed;
    public int2[] sparse;
}
