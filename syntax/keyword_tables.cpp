// The keyword tables. Each language's words are listed by colour class
// and merged into one array sorted at compile time under the table's own
// comparison, so lookupKeyword can search them.
#include "syntax/keywords.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

#include "syntax/colorize.h"

namespace {

// Every word here begins with '#', the directive character given to cKeywordTable below. Because
// '#' (35) is lower than any letter or '_', sorting puts these 13 rows at the very start of the C
// table.
constexpr const char *cDirectiveWords[] = {"#define", "#elif",    "#else", "#endif",  "#error", "#if",     "#ifdef",
                                           "#ifndef", "#include", "#line", "#pragma", "#undef", "#warning"};

// In C, false and true take the number colour rather than the keyword colour. They must not also
// appear in cKeywordWords, or sortedRows would find two equal neighbours and stop the build.
constexpr const char *cNumberWords[] = {"false", "true"};

// These 94 words take the keyword colour; with the 13 directives and 2 number words they make the
// 109 rows cRows is sized for. The listed order is irrelevant because sortedRows sorts them. The C
// table does not fold case, so "_" (95) sorts after every upper-case letter and before every
// lower-case one. For example, "_Alignas" comes before "__cdecl" because 'A' (65) is lower than
// '_' (95).
constexpr const char *cKeywordWords[] = {"_",
                                         "_Alignas",
                                         "_Alignof",
                                         "_Atomic",
                                         "_Bool",
                                         "_Complex",
                                         "_Generic",
                                         "_Imaginary",
                                         "_Noreturn",
                                         "_Static_assert",
                                         "_Thread_local",
                                         "__cdecl",
                                         "__char16_t",
                                         "__char32_t",
                                         "__import",
                                         "__pascal",
                                         "__stdcall",
                                         "alignas",
                                         "alignof",
                                         "asm",
                                         "auto",
                                         "bool",
                                         "break",
                                         "case",
                                         "catch",
                                         "char",
                                         "char16_t",
                                         "char32_t",
                                         "class",
                                         "complex",
                                         "const",
                                         "const_cast",
                                         "constexpr",
                                         "continue",
                                         "decltype",
                                         "default",
                                         "defined",
                                         "delete",
                                         "do",
                                         "double",
                                         "dynamic_cast",
                                         "else",
                                         "enum",
                                         "explicit",
                                         "export",
                                         "extern",
                                         "final",
                                         "float",
                                         "for",
                                         "friend",
                                         "goto",
                                         "if",
                                         "inline",
                                         "int",
                                         "long",
                                         "mutable",
                                         "namespace",
                                         "new",
                                         "noexcept",
                                         "nullptr",
                                         "operator",
                                         "override",
                                         "private",
                                         "protected",
                                         "public",
                                         "register",
                                         "reinterpret_cast",
                                         "restrict",
                                         "return",
                                         "short",
                                         "signed",
                                         "sizeof",
                                         "static",
                                         "static_assert",
                                         "static_cast",
                                         "struct",
                                         "switch",
                                         "template",
                                         "this",
                                         "thread_local",
                                         "throw",
                                         "try",
                                         "typedef",
                                         "typeid",
                                         "typename",
                                         "typeof",
                                         "union",
                                         "unsigned",
                                         "using",
                                         "virtual",
                                         "void",
                                         "volatile",
                                         "wchar_t",
                                         "while"};

// The assembly directives all begin with '%', the assembly table's directive character. '%' (37)
// sorts them ahead of every register name and mnemonic. They make up 63 of the 840 rows
// assemblyRows expects.
constexpr const char *assemblyDirectiveWords[] = {
    "%arg",        "%assign",   "%clear",     "%define",   "%elif",     "%elifctx", "%elifdef",  "%elifid",
    "%elifidn",    "%elifidni", "%elifmacro", "%elifnctx", "%elifndef", "%elifnid", "%elifnidn", "%elifnidni",
    "%elifnmacro", "%elifnnum", "%elifnstr",  "%elifnum",  "%elifstr",  "%else",    "%endif",    "%endm",
    "%endmacro",   "%endrep",   "%error",     "%exitrep",  "%iassign",  "%idefine", "%if",       "%ifctx",
    "%ifdef",      "%ifid",     "%ifidn",     "%ifidni",   "%ifmacro",  "%ifnctx",  "%ifndef",   "%ifnid",
    "%ifnidn",     "%ifnidni",  "%ifnmacro",  "%ifnnum",   "%ifnstr",   "%ifnum",   "%ifstr",    "%imacro",
    "%include",    "%ixdefine", "%line",      "%local",    "%macro",    "%pop",     "%push",     "%rep",
    "%repl",       "%rotate",   "%stacksize", "%strlen",   "%substr",   "%undef",   "%xdefine"};

// In the assembly table, register names are given the number colour. The table folds case, so an
// upper-case spelling such as "EAX" added to any of the three assembly lists would compare equal
// to "eax" and stop the build as a duplicate.
constexpr const char *assemblyNumberWords[] = {
    "ah",  "al",  "ax",  "bh",  "bl",   "bp",   "bx",   "ch",   "cl",   "cr0",  "cr1",  "cr2",   "cr3",   "cr4",
    "cr5", "cr6", "cr7", "cs",  "cx",   "dh",   "di",   "dl",   "dr0",  "dr1",  "dr2",  "dr3",   "dr4",   "dr5",
    "dr6", "dr7", "ds",  "dx",  "eax",  "ebp",  "ebx",  "ecx",  "edi",  "edx",  "es",   "esi",   "esp",   "fs",
    "gs",  "mm0", "mm1", "mm2", "mm3",  "mm4",  "mm5",  "mm6",  "mm7",  "r10",  "r11",  "r12",   "r13",   "r14",
    "r15", "r8",  "r9",  "rax", "rbp",  "rbx",  "rcx",  "rdi",  "rdx",  "rsi",  "rsp",  "segr6", "segr7", "si",
    "sp",  "ss",  "st0", "st1", "st2",  "st3",  "st4",  "st5",  "st6",  "st7",  "tr0",  "tr1",   "tr2",   "tr3",
    "tr4", "tr5", "tr6", "tr7", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7"};

// Mnemonics, size words and section words take the keyword colour. This list must hold exactly
// enough words that, together with the directives and registers, the total is 840. Adding or
// removing a word without changing the count at assemblyRows makes sortedRows throw during
// constant evaluation.
constexpr const char *assemblyKeywordWords[] = {
    "aaa",        "aad",        "aam",        "aas",        "adc",       "add",         "addpd",      "addps",
    "addsd",      "addss",      "addsubpd",   "addsubps",   "and",       "andnpd",      "andnps",     "andpd",
    "andps",      "arpl",       "bound",      "bsf",        "bsr",       "bswap",       "bt",         "btc",
    "btr",        "bts",        "byte",       "call",       "cbw",       "cdq",         "class",      "clc",
    "cld",        "clflush",    "cli",        "clts",       "cmc",       "cmova",       "cmovae",     "cmovb",
    "cmovbe",     "cmovc",      "cmove",      "cmovg",      "cmovge",    "cmovl",       "cmovle",     "cmovna",
    "cmovnae",    "cmovnb",     "cmovnbe",    "cmovnc",     "cmovne",    "cmovng",      "cmovnge",    "cmovnl",
    "cmovnle",    "cmovno",     "cmovnp",     "cmovns",     "cmovnz",    "cmovo",       "cmovp",      "cmovpe",
    "cmovpo",     "cmovs",      "cmovz",      "cmp",        "cmpeqpd",   "cmpeqps",     "cmpeqsd",    "cmpeqss",
    "cmplepd",    "cmpleps",    "cmplesd",    "cmpless",    "cmpltpd",   "cmpltps",     "cmpltsd",    "cmpltss",
    "cmpneqpd",   "cmpneqps",   "cmpneqsd",   "cmpneqss",   "cmpnlepd",  "cmpnleps",    "cmpnlesd",   "cmpnless",
    "cmpnltpd",   "cmpnltps",   "cmpnltsd",   "cmpnltss",   "cmpordpd",  "cmpordps",    "cmpordsd",   "cmpordss",
    "cmppd",      "cmpps",      "cmpsb",      "cmpsd",      "cmpss",     "cmpsw",       "cmpunordpd", "cmpunordps",
    "cmpunordsd", "cmpunordss", "cmpxchg",    "cmpxchg486", "cmpxchg8b", "comisd",      "comiss",     "cpuid",
    "cvtdq2pd",   "cvtdq2ps",   "cvtpd2dq",   "cvtpd2pi",   "cvtpd2ps",  "cvtpi2pd",    "cvtpi2ps",   "cvtps2dq",
    "cvtps2pd",   "cvtps2pi",   "cvtsd2si",   "cvtsd2ss",   "cvtsi2sd",  "cvtsi2ss",    "cvtss2sd",   "cvtss2si",
    "cvttpd2dq",  "cvttpd2pi",  "cvttps2dq",  "cvttps2pi",  "cvttsd2si", "cvttss2si",   "cwd",        "cwde",
    "daa",        "das",        "db",         "dd",         "dec",       "div",         "divpd",      "divps",
    "divsd",      "divss",      "dq",         "dt",         "dw",        "dword",       "emms",       "enter",
    "equ",        "export",     "extern",     "f2xm1",      "fabs",      "fadd",        "faddp",      "far",
    "fbld",       "fbstp",      "fchs",       "fclex",      "fcmovb",    "fcmovbe",     "fcmove",     "fcmovnb",
    "fcmovnbe",   "fcmovne",    "fcmovnu",    "fcmovu",     "fcom",      "fcomi",       "fcomip",     "fcomp",
    "fcompp",     "fcos",       "fdecstp",    "fdisi",      "fdiv",      "fdivp",       "fdivr",      "fdivrp",
    "femms",      "feni",       "ffree",      "ffreep",     "fiadd",     "ficom",       "ficomp",     "fidiv",
    "fidivr",     "fild",       "fimul",      "fincstp",    "finit",     "fist",        "fistp",      "fisttp",
    "fisub",      "fisubr",     "fld",        "fld1",       "fldcw",     "fldenv",      "fldl2e",     "fldl2t",
    "fldlg2",     "fldln2",     "fldpi",      "fldz",       "fmul",      "fmulp",       "fnclex",     "fndisi",
    "fneni",      "fninit",     "fnop",       "fnsave",     "fnstcw",    "fnstenv",     "fnstsw",     "fpatan",
    "fprem",      "fprem1",     "fptan",      "frndint",    "frstor",    "fsave",       "fscale",     "fsetpm",
    "fsin",       "fsincos",    "fsqrt",      "fst",        "fstcw",     "fstenv",      "fstp",       "fstsw",
    "fsub",       "fsubp",      "fsubr",      "fsubrp",     "ftst",      "fucom",       "fucomi",     "fucomip",
    "fucomp",     "fucompp",    "fwait",      "fword",      "fxam",      "fxch",        "fxrstor",    "fxsave",
    "fxtract",    "fyl2x",      "fyl2xp1",    "global",     "group",     "haddpd",      "haddps",     "hlt",
    "hsubpd",     "hsubps",     "ibts",       "icebp",      "idiv",      "import",      "imul",       "in",
    "inc",        "incbin",     "insb",       "insd",       "insw",      "int",         "int01",      "int03",
    "int1",       "int3",       "into",       "invd",       "invlpg",    "iret",        "iretd",      "iretw",
    "ja",         "jae",        "jb",         "jbe",        "jc",        "jcxz",        "je",         "jecxz",
    "jg",         "jge",        "jl",         "jle",        "jmp",       "jmpe",        "jna",        "jnae",
    "jnb",        "jnbe",       "jnc",        "jne",        "jng",       "jnge",        "jnl",        "jnle",
    "jno",        "jnp",        "jns",        "jnz",        "jo",        "jp",          "jpe",        "jpo",
    "js",         "jz",         "lahf",       "lar",        "lddqu",     "ldmxcsr",     "lds",        "lea",
    "leave",      "les",        "lfence",     "lfs",        "lgdt",      "lgs",         "lidt",       "lldt",
    "lmsw",       "loadall",    "loadall286", "lock",       "lodsb",     "lodsd",       "lodsw",      "loop",
    "loope",      "loopne",     "loopnz",     "loopz",      "lsl",       "lss",         "ltr",        "maskmovdqu",
    "maskmovq",   "maxpd",      "maxps",      "maxsd",      "maxss",     "mfence",      "minpd",      "minps",
    "minsd",      "minss",      "monitor",    "mov",        "movapd",    "movaps",      "movd",       "movddup",
    "movdq2q",    "movdqa",     "movdqu",     "movhlps",    "movhpd",    "movhps",      "movlhps",    "movlpd",
    "movlps",     "movmskpd",   "movmskps",   "movntdq",    "movnti",    "movntpd",     "movntps",    "movntq",
    "movq",       "movq2dq",    "movsb",      "movsd",      "movshdup",  "movsldup",    "movss",      "movsw",
    "movsx",      "movupd",     "movups",     "movzx",      "mul",       "mulpd",       "mulps",      "mulsd",
    "mulss",      "mwait",      "near",       "neg",        "nop",       "not",         "or",         "orpd",
    "orps",       "out",        "outsb",      "outsd",      "outsw",     "packssdw",    "packsswb",   "packuswb",
    "paddb",      "paddd",      "paddq",      "paddsb",     "paddsiw",   "paddsw",      "paddusb",    "paddusw",
    "paddw",      "pand",       "pandn",      "para",       "pause",     "paveb",       "pavgb",      "pavgusb",
    "pavgw",      "pcmpeqb",    "pcmpeqd",    "pcmpeqw",    "pcmpgtb",   "pcmpgtd",     "pcmpgtw",    "pdistib",
    "pextrw",     "pf2id",      "pf2iw",      "pfacc",      "pfadd",     "pfcmpeq",     "pfcmpge",    "pfcmpgt",
    "pfmax",      "pfmin",      "pfmul",      "pfnacc",     "pfpnacc",   "pfrcp",       "pfrcpit1",   "pfrcpit2",
    "pfrsqit1",   "pfrsqrt",    "pfsub",      "pfsubr",     "pi2fd",     "pi2fw",       "pinsrw",     "pmachriw",
    "pmaddwd",    "pmagw",      "pmaxsw",     "pmaxub",     "pminsw",    "pminub",      "pmovmskb",   "pmulhriw",
    "pmulhrwa",   "pmulhrwc",   "pmulhuw",    "pmulhw",     "pmullw",    "pmuludq",     "pmvgezb",    "pmvlzb",
    "pmvnzb",     "pmvzb",      "pop",        "popa",       "popad",     "popaw",       "popd",       "popf",
    "popfd",      "popfw",      "popw",       "por",        "prefetch",  "prefetchnta", "prefetcht0", "prefetcht1",
    "prefetcht2", "prefetchw",  "psadbw",     "pshufd",     "pshufhw",   "pshuflw",     "pshufw",     "pslld",
    "pslldq",     "psllq",      "psllw",      "psrad",      "psraw",     "psrld",       "psrldq",     "psrlq",
    "psrlw",      "psubb",      "psubd",      "psubq",      "psubsb",    "psubsiw",     "psubsw",     "psubusb",
    "psubusw",    "psubw",      "pswapd",     "punpckhbw",  "punpckhdq", "punpckhqdq",  "punpckhwd",  "punpcklbw",
    "punpckldq",  "punpcklqdq", "punpcklwd",  "push",       "pusha",     "pushad",      "pushaw",     "pushd",
    "pushf",      "pushfd",     "pushfw",     "pushw",      "pxor",      "qword",       "rcl",        "rcpps",
    "rcpss",      "rcr",        "rdmsr",      "rdpmc",      "rdshr",     "rdtsc",       "rep",        "repe",
    "repne",      "repnz",      "repz",       "resb",       "resd",      "resq",        "rest",       "resw",
    "ret",        "retf",       "retn",       "rol",        "ror",       "rsdc",        "rsldt",      "rsm",
    "rsqrtps",    "rsqrtss",    "rsts",       "sahf",       "sal",       "salc",        "sar",        "sbb",
    "scasb",      "scasd",      "scasw",      "section",    "seta",      "setae",       "setb",       "setbe",
    "setc",       "sete",       "setg",       "setge",      "setl",      "setle",       "setna",      "setnae",
    "setnb",      "setnbe",     "setnc",      "setne",      "setng",     "setnge",      "setnl",      "setnle",
    "setno",      "setnp",      "setns",      "setnz",      "seto",      "setp",        "setpe",      "setpo",
    "sets",       "setz",       "sfence",     "sgdt",       "shl",       "shld",        "short",      "shr",
    "shrd",       "shufpd",     "shufps",     "sidt",       "sldt",      "smi",         "smint",      "smintold",
    "smsw",       "sqrtpd",     "sqrtps",     "sqrtsd",     "sqrtss",    "stc",         "std",        "sti",
    "stmxcsr",    "stosb",      "stosd",      "stosw",      "str",       "sub",         "subpd",      "subps",
    "subsd",      "subss",      "svdc",       "svldt",      "svts",      "syscall",     "sysenter",   "sysexit",
    "sysret",     "tbyte",      "test",       "tword",      "ucomisd",   "ucomiss",     "ud0",        "ud1",
    "ud2",        "umov",       "unpckhpd",   "unpckhps",   "unpcklpd",  "unpcklps",    "use16",      "use32",
    "verr",       "verw",       "virtual",    "wait",       "wbinvd",    "word",        "wrmsr",      "wrshr",
    "xadd",       "xbts",       "xchg",       "xlat",       "xlatb",     "xor",         "xorpd",      "xorps",
    "xstore"};

// These are the same 13 words as the C directives, kept as a separate list because the resource
// table is sorted with case folding. Folding changes no order here, since '#' and lower-case
// letters are untouched by it.
constexpr const char *resourceDirectiveWords[] = {"#define", "#elif",  "#else",   "#endif",   "#error",
                                                  "#if",     "#ifdef", "#ifndef", "#include", "#line",
                                                  "#pragma", "#undef", "#warning"};

// These 76 upper-case words take the keyword colour; with the 13 directives they give the 89 rows
// resourceRows expects. Under folding each word is ordered as its lower-case form, so "ALT" is
// placed as "alt". Every '#' word still comes first because '#' (35) is lower than 'a' (97).
constexpr const char *resourceKeywordWords[] = {"ACCELERATORS",
                                                "ALT",
                                                "ASCII",
                                                "AUTO3STATE",
                                                "AUTOCHECKBOX",
                                                "AUTORADIOBUTTON",
                                                "BEGIN",
                                                "BITMAP",
                                                "BLOCK",
                                                "CAPTION",
                                                "CHARACTERISTICS",
                                                "CHECKBOX",
                                                "CHECKED",
                                                "CLASS",
                                                "COMBOBOX",
                                                "CONTROL",
                                                "CTEXT",
                                                "CURSOR",
                                                "DEFPUSHBUTTON",
                                                "DIALOG",
                                                "DIALOGEX",
                                                "DISCARDABLE",
                                                "DLGINCLUDE",
                                                "EDITTEXT",
                                                "END",
                                                "EXSTYLE",
                                                "FILEDATE",
                                                "FILEFLAGS",
                                                "FILEFLAGSMASK",
                                                "FILEOS",
                                                "FILESUBTYPE",
                                                "FILETYPE",
                                                "FILEVERSION",
                                                "FIXED",
                                                "FONT",
                                                "GRAYED",
                                                "GROUPBOX",
                                                "HELP",
                                                "ICON",
                                                "IMPURE",
                                                "INACTIVE",
                                                "ITALIC",
                                                "LANGUAGE",
                                                "LISTBOX",
                                                "LOADONCALL",
                                                "LTEXT",
                                                "MENU",
                                                "MENUBARBREAK",
                                                "MENUBREAK",
                                                "MENUEX",
                                                "MENUITEM",
                                                "MESSAGETABLE",
                                                "MOVEABLE",
                                                "NOINVERT",
                                                "NONDISCARDABLE",
                                                "NOT",
                                                "POPUP",
                                                "PRELOAD",
                                                "PRODUCTVERSION",
                                                "PURE",
                                                "PUSHBUTTON",
                                                "RADIOBUTTON",
                                                "RCDATA",
                                                "RCINCLUDE",
                                                "RTEXT",
                                                "SCROLLBAR",
                                                "SEPARATOR",
                                                "SHIFT",
                                                "STATE3",
                                                "STRINGTABLE",
                                                "STYLE",
                                                "VALUE",
                                                "VERSION",
                                                "VERSIONINFO",
                                                "VIRTKEY",
                                                "WEIGHT"};
// The languages coloured from their descriptions: each word list by class.
constexpr const char *shellKeywordWords[] = {
    "alias", "break", "case",   "cd",   "continue", "declare", "do",     "done", "echo",     "elif",
    "else",  "esac",  "eval",   "exec", "exit",     "export",  "fi",     "for",  "function", "if",
    "in",    "local", "printf", "read", "readonly", "return",  "select", "set",  "shift",    "source",
    "test",  "then",  "time",   "trap", "unset",    "until",   "while"};

// Python's constants are capitalised and the Python table does not fold case. So "False" ('F' =
// 70) sorts ahead of every lower-case keyword, and a lower-case "false" would be a separate row,
// not a duplicate.
constexpr const char *pythonNumberWords[] = {"False", "None", "True"};
// These 34 keywords, with the 3 number words above, give pythonRows its 37 rows; totalWords
// derives that count, so no number has to be kept in step by hand.
constexpr const char *pythonKeywordWords[] = {"and",     "as",       "assert", "async",    "await", "break",  "case",
                                              "class",   "continue", "def",    "del",      "elif",  "else",   "except",
                                              "finally", "for",      "from",   "global",   "if",    "import", "in",
                                              "is",      "lambda",   "match",  "nonlocal", "not",   "or",     "pass",
                                              "raise",   "return",   "try",    "while",    "with",  "yield"};

// Make's words are coloured only as directives, and the table does not fold case. "-include" is
// the one word here that starts with '-', the character given to makeKeywordTable as its directive
// character; the rest begin with letters. '-' (45) sorts "-include" first.
constexpr const char *makeDirectiveWords[] = {"-include", "define",   "else",     "endef", "endif",   "export",
                                              "ifdef",    "ifeq",     "ifndef",   "ifneq", "include", "override",
                                              "sinclude", "undefine", "unexport", "vpath"};

// CMake command names take the keyword colour, and the table folds case. A word sorts before every
// longer word it begins, so "set" precedes "set_property". That row in turn precedes
// "set_target_properties" because 'p' is lower than 't'.
constexpr const char *cmakeKeywordWords[] = {"add_compile_definitions",
                                             "add_compile_options",
                                             "add_custom_command",
                                             "add_custom_target",
                                             "add_definitions",
                                             "add_dependencies",
                                             "add_executable",
                                             "add_library",
                                             "add_subdirectory",
                                             "add_test",
                                             "break",
                                             "cmake_minimum_required",
                                             "cmake_parse_arguments",
                                             "cmake_policy",
                                             "configure_file",
                                             "continue",
                                             "else",
                                             "elseif",
                                             "enable_language",
                                             "enable_testing",
                                             "endforeach",
                                             "endfunction",
                                             "endif",
                                             "endmacro",
                                             "endwhile",
                                             "execute_process",
                                             "file",
                                             "find_file",
                                             "find_library",
                                             "find_package",
                                             "find_path",
                                             "find_program",
                                             "foreach",
                                             "function",
                                             "get_filename_component",
                                             "get_property",
                                             "get_target_property",
                                             "if",
                                             "include",
                                             "include_directories",
                                             "install",
                                             "link_directories",
                                             "link_libraries",
                                             "list",
                                             "macro",
                                             "math",
                                             "message",
                                             "option",
                                             "project",
                                             "return",
                                             "set",
                                             "set_property",
                                             "set_target_properties",
                                             "string",
                                             "target_compile_definitions",
                                             "target_compile_features",
                                             "target_compile_options",
                                             "target_include_directories",
                                             "target_link_libraries",
                                             "target_link_options",
                                             "target_sources",
                                             "unset",
                                             "while"};

// JavaScript's capitalised constants "Infinity" and "NaN" sort before the lower-case words because
// this table does not fold case. "null", "true" and the like sort among them by their first
// letters.
constexpr const char *javaScriptNumberWords[] = {"Infinity", "NaN", "false", "null", "true", "undefined"};
// Keyword colour for JavaScript. A word that also appears in javaScriptNumberWords would stop the
// build, because the merged, sorted rows must be strictly increasing.
constexpr const char *javaScriptKeywordWords[] = {
    "abstract", "any",    "as",         "async",     "await",   "boolean",  "break",     "case",    "catch",
    "class",    "const",  "continue",   "debugger",  "declare", "default",  "delete",    "do",      "else",
    "enum",     "export", "extends",    "finally",   "for",     "from",     "function",  "if",      "implements",
    "import",   "in",     "instanceof", "interface", "keyof",   "let",      "namespace", "never",   "new",
    "number",   "of",     "private",    "protected", "public",  "readonly", "return",    "static",  "string",
    "super",    "switch", "this",       "throw",     "try",     "type",     "typeof",    "unknown", "var",
    "void",     "while",  "with",       "yield"};

// Java's three literal words take the number colour; they are not repeated in javaKeywordWords,
// which keeps the merged rows free of duplicates.
constexpr const char *javaNumberWords[] = {"false", "null", "true"};
// Keyword colour for Java, compared without folding. Listing a word twice here, or once here and
// once in javaNumberWords, makes the check after sorting throw.
constexpr const char *javaKeywordWords[] = {
    "abstract",  "assert",     "boolean",   "break",     "byte",         "case",   "catch",  "char",
    "class",     "const",      "continue",  "default",   "do",           "double", "else",   "enum",
    "extends",   "final",      "finally",   "float",     "for",          "goto",   "if",     "implements",
    "import",    "instanceof", "int",       "interface", "long",         "native", "new",    "package",
    "permits",   "private",    "protected", "public",    "record",       "return", "sealed", "short",
    "static",    "strictfp",   "super",     "switch",    "synchronized", "this",   "throw",  "throws",
    "transient", "try",        "var",       "void",      "volatile",     "while",  "yield"};

// In Go, "iota" and "nil" share the number colour with false and true.
constexpr const char *goNumberWords[] = {"false", "iota", "nil", "true"};
// Go's keywords sit in the same colour class as its built-in type and function names, such as
// "append", "len" and "uint8". The table is not folded, so their byte order alone fixes their
// place.
constexpr const char *goKeywordWords[] = {
    "any",       "append",  "bool",     "break",     "byte",    "cap",    "case",   "chan",   "close",   "complex128",
    "complex64", "const",   "continue", "copy",      "default", "defer",  "delete", "else",   "error",   "fallthrough",
    "float32",   "float64", "for",      "func",      "go",      "goto",   "if",     "import", "int",     "int16",
    "int32",     "int64",   "int8",     "interface", "len",     "make",   "map",    "new",    "package", "panic",
    "range",     "recover", "return",   "rune",      "select",  "string", "struct", "switch", "type",    "uint",
    "uint16",    "uint32",  "uint64",   "uint8",     "uintptr", "var"};

// Rust's "None" ('N' = 78) sorts ahead of "false" and "true" because the table does not fold case.
constexpr const char *rustNumberWords[] = {"None", "false", "true"};
// Capitalised type names such as "Box" and "Self" sort before every lower-case keyword. "Self" and
// "self" are distinct rows only because the Rust table does not fold case; sorted with folding,
// they would compare equal and stop the build as a duplicate.
constexpr const char *rustKeywordWords[] = {
    "Box",  "Option", "Result",   "Self",  "Some", "String", "Vec",    "as",     "async", "await",  "bool",  "break",
    "char", "const",  "continue", "crate", "dyn",  "else",   "enum",   "extern", "f32",   "f64",    "fn",    "for",
    "i128", "i16",    "i32",      "i64",   "i8",   "if",     "impl",   "in",     "isize", "let",    "loop",  "match",
    "mod",  "move",   "mut",      "pub",   "ref",  "return", "self",   "static", "str",   "struct", "super", "trait",
    "type", "u128",   "u16",      "u32",   "u64",  "u8",     "unsafe", "use",    "usize", "where",  "while"};

// JSON's table has only these number-coloured words and no keyword or directive class.
constexpr const char *jsonNumberWords[] = {"false", "null", "true"};
// The YAML table folds case, so adding "True" beside "true" would count as a duplicate and fail
// the build. "no" sorts before "null" because 'o' is lower than 'u'.
constexpr const char *yamlNumberWords[] = {"false", "no", "null", "true", "yes"};
// The INI table folds case like YAML's. "off" precedes "on" because 'f' is lower than 'n'.
constexpr const char *iniNumberWords[] = {"false", "no", "off", "on", "true", "yes"};

// Pairs one word list with the colour class that every row made from it receives. A plain array
// converts to the span implicitly, which is how the brace lists below pass arrays directly.
struct ClassWords {
    // This is a view of one of the constexpr arrays above, which live for the whole program, so
    // the rows can keep pointers to its strings.
    std::span<const char *const> words;
    // One of the clr values from colorize.h, copied unchanged into each KeywordEntry built from
    // this list.
    unsigned char colorClass;
};

// The same order compareKeyword gives: bytes signed, letters folded on request,
// a keyword sorting before every longer keyword it begins.
constexpr int orderOf(char c, bool foldCase) {
    // Only 'A' to 'Z' are folded. For example, 'Q' becomes 'q' (113), while without folding it
    // stays 81 and sorts before every lower-case letter.
    if (foldCase && c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
    // Going through signed char makes bytes of 0x80 and above negative. For example, 0xC3 gives
    // -61, so such a byte sorts before '#' (35) and every other ASCII character.
    return static_cast<signed char>(c);
}

// This is a strict ordering: equal strings sort before neither one, which is what the duplicate
// check in sortedRows depends on.
constexpr bool sortsBefore(const char *a, const char *b, bool foldCase) {
    // The loop walks both strings together until one ends, and returns at the first position whose
    // folded orders differ. For example, "jne" and "jnz" are decided at their third characters,
    // 'e' (101) and 'z' (122).
    for (; *a && *b; ++a, ++b)
        if (orderOf(*a, foldCase) != orderOf(*b, foldCase))
            return orderOf(*a, foldCase) < orderOf(*b, foldCase);
    // One string ended with every compared character equal. a sorts first only if it is the one
    // that ended and b goes on. So "do" sorts before "double", while two identical strings give
    // false both ways.
    return !*a && *b;
}

// A wrong row count or two rows that compare equal stop the build.
template<std::size_t N>
consteval std::array<KeywordEntry, N> sortedRows(std::initializer_list<ClassWords> lists, bool foldCase) {
    // Every row starts value-initialised. The count checks below ensure all N rows are overwritten
    // before the sort.
    std::array<KeywordEntry, N> rows{};
    // This counts rows written so far, across all the lists in order.
    std::size_t n = 0;
    // Lists are copied in the order given, each word taking its list's colour class. The order
    // does not matter, because the whole array is sorted afterwards.
    for (const ClassWords &list : lists)
        for (const char *word : list.words) {
            // Checking before the write keeps rows[n] in range. With N = 109, a 110th word reaches
            // this throw rather than writing past the array. A throw reached during constant
            // evaluation is not a constant expression, so the compiler rejects the table.
            if (n == N)
                throw "more keywords than the table holds";
            // The row holds the pointer to the list's string, not a copy of its characters.
            rows[n++] = KeywordEntry{word, list.colorClass};
        }
    // This catches lists that fell short of N. For example, if one of the 109 C words were
    // removed, n would end at 108 and this throw would be reached.
    if (n != N)
        throw "fewer keywords than the table holds";
    // std::sort can run at compile time from C++20. The lambda captures foldCase so the array is
    // ordered exactly as sortsBefore compares. That the sort is not stable never matters, because
    // equal keys are rejected just after.
    std::sort(rows.begin(), rows.end(), [foldCase](const KeywordEntry &a, const KeywordEntry &b) {
        return sortsBefore(a.text, b.text, foldCase);
    });
    // After sorting, each row must sort strictly before the next. Any pair that fails is equal
    // under this table's comparison, for example "ELSE" and "else" in a folded table, or one word
    // placed in two colour-class lists.
    for (std::size_t i = 1; i < N; ++i)
        if (!sortsBefore(rows[i - 1].text, rows[i].text, foldCase))
            throw "a keyword is listed twice";
    // The sorted array is returned by value and kept in a constexpr variable, so the sorting costs
    // nothing at run time.
    return rows;
}

// The C table is sorted without folding, from 13 directives, 2 number words and 94 keywords. Its
// row count is written out, so adding a word means raising 109 as well.
constexpr auto cRows =
    sortedRows<109>({{cDirectiveWords, clrDirective}, {cNumberWords, clrNumber}, {cKeywordWords, clrKeyword}}, false);

// Assembly is sorted with folding from 63 directives, 96 register names and the mnemonic list, 840
// rows in all. Like the C and resource tables, its count is kept by hand.
constexpr auto assemblyRows = sortedRows<840>(
    {{assemblyDirectiveWords, clrDirective}, {assemblyNumberWords, clrNumber}, {assemblyKeywordWords, clrKeyword}},
    true);

// The resource table is sorted with folding from its 13 directives and 76 keywords, 89 rows in
// all. It has no number class.
constexpr auto resourceRows =
    sortedRows<89>({{resourceDirectiveWords, clrDirective}, {resourceKeywordWords, clrKeyword}}, true);

// A table whose row count is its lists' total: the described languages are
// not counted row by row anywhere else.
template<std::size_t... N>
consteval std::size_t totalWords(const char *const (&...lists)[N]) {
    // The comma operator discards each array and keeps its extent N, and the fold adds the
    // extents. For example, pythonNumberWords (3) and pythonKeywordWords (34) give 37.
    return ((static_cast<void>(lists), N) + ...);
}

// Shell words form a single keyword class, sorted without folding. The count comes from the list
// itself, so editing the list needs no other change.
constexpr auto shellRows = sortedRows<totalWords(shellKeywordWords)>({{shellKeywordWords, clrKeyword}}, false);
// Python rows are sorted without folding, so the capitalised constants keep their own rows ahead
// of the keywords.
constexpr auto pythonRows = sortedRows<totalWords(pythonNumberWords, pythonKeywordWords)>(
    {{pythonNumberWords, clrNumber}, {pythonKeywordWords, clrKeyword}}, false);
// Make has only directives. Without folding, "-include" sorts first because '-' (45) is lower than
// any letter.
constexpr auto makeRows = sortedRows<totalWords(makeDirectiveWords)>({{makeDirectiveWords, clrDirective}}, false);
// CMake rows are sorted with folding, matching the true passed to tableOf for cmakeKeywordTable.
constexpr auto cmakeRows = sortedRows<totalWords(cmakeKeywordWords)>({{cmakeKeywordWords, clrKeyword}}, true);
// JavaScript is unfolded: "Infinity" and "NaN" lead, then every lower-case word in byte order.
constexpr auto javaScriptRows = sortedRows<totalWords(javaScriptNumberWords, javaScriptKeywordWords)>(
    {{javaScriptNumberWords, clrNumber}, {javaScriptKeywordWords, clrKeyword}}, false);
// The Java table merges the three literal words with the keywords and has no directive class.
constexpr auto javaRows = sortedRows<totalWords(javaNumberWords, javaKeywordWords)>(
    {{javaNumberWords, clrNumber}, {javaKeywordWords, clrKeyword}}, false);
// The Go table merges its number words with keywords and built-in names, compared byte by byte.
constexpr auto goRows = sortedRows<totalWords(goNumberWords, goKeywordWords)>(
    {{goNumberWords, clrNumber}, {goKeywordWords, clrKeyword}}, false);
// Rust is sorted without folding, which is what lets "Self" and "self" stand as two rows.
constexpr auto rustRows = sortedRows<totalWords(rustNumberWords, rustKeywordWords)>(
    {{rustNumberWords, clrNumber}, {rustKeywordWords, clrKeyword}}, false);
// The JSON table holds three number words and nothing else.
constexpr auto jsonRows = sortedRows<totalWords(jsonNumberWords)>({{jsonNumberWords, clrNumber}}, false);
// YAML is sorted with folding, matching the true passed to tableOf for yamlKeywordTable.
constexpr auto yamlRows = sortedRows<totalWords(yamlNumberWords)>({{yamlNumberWords, clrNumber}}, true);
// INI is sorted with folding, matching the true passed to tableOf for iniKeywordTable.
constexpr auto iniRows = sortedRows<totalWords(iniNumberWords)>({{iniNumberWords, clrNumber}}, true);

// This builds a table over rows that live for the whole program. The row count comes from the
// array's size N, so it cannot drift from the rows.
template<std::size_t N>
constexpr KeywordTable tableOf(const std::array<KeywordEntry, N> &rows, char directiveChar, bool foldCase) {
    // The foldCase given here is the one the rows were sorted under, which keeps the table's
    // comparison and the row order in step.
    return KeywordTable{rows.data(), static_cast<int>(N), directiveChar, foldCase};
}

}  // namespace

// This is built directly rather than through tableOf, but the result is the same: the size is
// cRows.size(), which is 109, with '#' as directive character and no folding, as cRows was sorted.
const KeywordTable cKeywordTable{cRows.data(), static_cast<int>(cRows.size()), '#', false};
// Directive character '%' and folding on, both as assemblyRows was built.
const KeywordTable assemblyKeywordTable{assemblyRows.data(), static_cast<int>(assemblyRows.size()), '%', true};
// Directive character '#' with folding on, unlike C's table, as resourceRows was sorted.
const KeywordTable resourceKeywordTable{resourceRows.data(), static_cast<int>(resourceRows.size()), '#', true};

// Shell has no directive character, given as 0.
const KeywordTable shellKeywordTable = tableOf(shellRows, 0, false);
// No directive character for Python, and no folding, matching pythonRows.
const KeywordTable pythonKeywordTable = tableOf(pythonRows, 0, false);
// '-' is the first character of "-include", the one make directive not starting with a letter.
const KeywordTable makeKeywordTable = tableOf(makeRows, '-', false);
// CMake folds case here and in cmakeRows.
const KeywordTable cmakeKeywordTable = tableOf(cmakeRows, 0, true);
// No directive character or folding for JavaScript, as javaScriptRows was sorted.
const KeywordTable javaScriptKeywordTable = tableOf(javaScriptRows, 0, false);
// No directive character or folding for Java, as javaRows was sorted.
const KeywordTable javaKeywordTable = tableOf(javaRows, 0, false);
// No directive character or folding for Go, as goRows was sorted.
const KeywordTable goKeywordTable = tableOf(goRows, 0, false);
// No directive character or folding for Rust, as rustRows was sorted.
const KeywordTable rustKeywordTable = tableOf(rustRows, 0, false);
// JSON has no directive character and no folding, and its table holds number words only.
const KeywordTable jsonKeywordTable = tableOf(jsonRows, 0, false);
// YAML folds case here and in yamlRows.
const KeywordTable yamlKeywordTable = tableOf(yamlRows, 0, true);
// INI folds case here and in iniRows.
const KeywordTable iniKeywordTable = tableOf(iniRows, 0, true);
