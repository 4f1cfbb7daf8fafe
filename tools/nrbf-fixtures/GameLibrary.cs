// Stand-in for the game's code library: the save files name the potion record's class
// "G_CommonData+SavePotionData" in the library "Assembly-CSharp", so this file is compiled into
// Assembly-CSharp.dll (version 0.0.0.0, no public key) and carries only that shape.
using System;

public class G_CommonData
{
    [Serializable]
    public class SavePotionData
    {
        public bool bEnable;
        public int nType;
        public int nLevel;
    }
}
