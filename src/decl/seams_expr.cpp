// PLACEHOLDER: stand-ins for the type judgements of the layout code, which
// are not built yet.  They follow the documented rules for the common
// cases (standard types, subranges, enumerations, pointers).  Delete each
// one when the real function lands.

#include "decl/decl.h"
#include "expr/expr.h"
#include "lex/lex.h"
#include "stuff/stuff.h"
#include "trans/trans.h"

namespace xlt {

// PLACEHOLDER: findbasetype of the layout code; subranges and enumerations
// map to the C integer that holds them, everything else to itself.
Type *findbasetype(Type *type, int flags) {
    (void)flags;
    if (!type)
        return type;
    if (type->kind == TK_SUBR) {
        if (type == tp_abyte || type == tp_ubyte || type == tp_sbyte || type == tp_ushort ||
            type == tp_sshort)
            return type;
        if (type->basetype && type->basetype->kind != TK_INTEGER)
            return type->basetype;
        long lo, hi;
        if (!ord_range(type, &lo, &hi))
            return tp_integer;
        return lo >= -32768 && hi <= 32767 ? tp_sshort : tp_integer;
    }
    if (type->kind == TK_ENUM)
        return useenum > 0 ? type : tp_sshort;
    return type;
}

// PLACEHOLDER: promote_type of the layout code (C's integer promotions).
Type *promote_type(Type *type) {
    if (!type)
        return type;
    if (type->kind == TK_ENUM && (promote_enums == 0 || (promote_enums < 0 && useenum > 0)))
        return type;
    if (type->kind == TK_REAL)
        return tp_longreal;
    TypeKind k = type->kind;
    if (k != TK_INTEGER && k != TK_CHAR && k != TK_BOOLEAN && k != TK_SUBR && k != TK_ENUM)
        return type;
    Type *base = findbasetype(type, 0x40);
    if (base == tp_ushort && sizeof_int == 16)
        return tp_uint;
    if (base == tp_sbyte || base == tp_ubyte || base == tp_abyte || base == tp_char ||
        base == tp_sshort || base == tp_ushort || base == tp_boolean || base->kind == TK_ENUM ||
        base->kind == TK_CHAR || base->kind == TK_BOOLEAN)
        return tp_int;
    return base;
}

// PLACEHOLDER: promote_type_bin of the layout code.
Type *promote_type_bin(Type *t1, Type *t2) {
    t1 = promote_type(t1);
    t2 = promote_type(t2);
    if (t1 == tp_longreal || t2 == tp_longreal)
        return tp_longreal;
    if (t1 == tp_unsigned || t2 == tp_unsigned)
        return tp_unsigned;
    if (t1 != tp_integer && t2 != tp_integer)
        return t1 == tp_uint || t2 == tp_uint ? tp_uint : t1;
    Type *other = t1 == tp_integer ? t2 : t1;
    int longbits = sizeof_long > 0 ? sizeof_long : 32;
    if (other == tp_uint && sizeof_int > 0 && sizeof_int < longbits)
        return tp_uint;
    return tp_integer;
}

}  // namespace xlt
