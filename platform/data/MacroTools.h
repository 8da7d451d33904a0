#pragma once
// Preprocessor helpers behind the declarative tables (JSON_ENUM, JSON_RECORD, JSON_TYPES): a
// for-each over up to 256 arguments and a test for a parenthesised argument, so that a table can
// mix plain member names with parenthesised field specifications.

#define BRAMBIX_PP_CAT(a, b) BRAMBIX_PP_CAT_I(a, b)
#define BRAMBIX_PP_CAT_I(a, b) a##b

#define BRAMBIX_PP_PARENS ()
#define BRAMBIX_PP_EXPAND(...) BRAMBIX_PP_EXPAND4(BRAMBIX_PP_EXPAND4(BRAMBIX_PP_EXPAND4(BRAMBIX_PP_EXPAND4(__VA_ARGS__))))
#define BRAMBIX_PP_EXPAND4(...) BRAMBIX_PP_EXPAND3(BRAMBIX_PP_EXPAND3(BRAMBIX_PP_EXPAND3(BRAMBIX_PP_EXPAND3(__VA_ARGS__))))
#define BRAMBIX_PP_EXPAND3(...) BRAMBIX_PP_EXPAND2(BRAMBIX_PP_EXPAND2(BRAMBIX_PP_EXPAND2(BRAMBIX_PP_EXPAND2(__VA_ARGS__))))
#define BRAMBIX_PP_EXPAND2(...) BRAMBIX_PP_EXPAND1(BRAMBIX_PP_EXPAND1(BRAMBIX_PP_EXPAND1(BRAMBIX_PP_EXPAND1(__VA_ARGS__))))
#define BRAMBIX_PP_EXPAND1(...) __VA_ARGS__

// BRAMBIX_PP_FOR_EACH(m, ctx, a, b, c) expands to m(ctx, a) m(ctx, b) m(ctx, c).
#define BRAMBIX_PP_FOR_EACH(macro, ctx, ...) \
    __VA_OPT__(BRAMBIX_PP_EXPAND(BRAMBIX_PP_FOR_EACH_HELPER(macro, ctx, __VA_ARGS__)))
#define BRAMBIX_PP_FOR_EACH_HELPER(macro, ctx, a1, ...) \
    macro(ctx, a1) __VA_OPT__(BRAMBIX_PP_FOR_EACH_AGAIN BRAMBIX_PP_PARENS(macro, ctx, __VA_ARGS__))
#define BRAMBIX_PP_FOR_EACH_AGAIN() BRAMBIX_PP_FOR_EACH_HELPER

// BRAMBIX_PP_IS_PAREN(x) is 1 when x is a parenthesised list, else 0.
#define BRAMBIX_PP_IS_PAREN(x) BRAMBIX_PP_IS_PAREN_CHECK(BRAMBIX_PP_IS_PAREN_PROBE x)
#define BRAMBIX_PP_IS_PAREN_PROBE(...) BRAMBIX_PP_IS_PAREN_HIT(~)
#define BRAMBIX_PP_IS_PAREN_HIT(x) x, 1,
#define BRAMBIX_PP_IS_PAREN_CHECK(...) BRAMBIX_PP_IS_PAREN_CHECK_N(__VA_ARGS__, 0, )
#define BRAMBIX_PP_IS_PAREN_CHECK_N(x, n, ...) n

#define BRAMBIX_PP_UNPAREN(...) __VA_ARGS__
