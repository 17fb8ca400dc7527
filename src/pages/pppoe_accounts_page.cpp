// Page 24: PPPoE accounts, one typed in or a random batch, with the account log.
#include "generators/pppoe_accounts.h"
#include "generators/tunnel.h"
#include "pages/account_log.h"
#include "pages/registry.h"
#include "text/text.h"

namespace orvex::pages {

namespace {

// Handler for the single account typed in the first section. It validates first and writes
// afterwards, so a rejected press shows a message and leaves the previous output in place. Nothing
// is written to the account log from here; only the batch does that.
Action single_account(gen::Family family) {
    return [family](PageContext& c) {
        const PageState& s = c.state;
        // The check gets the state of the box along with the MAC text, so it can tell a MAC that
        // will be used from one that will not. It reads the text through raw(), whereas the
        // account line below uses field().
        if (const auto problem = gen::bound_mac_problem(s.checked("bind_mac"), s.raw("mac"))) {
            c.dialogs().message(*problem);
            return;
        }
        // Both the box and the MAC are passed on, leaving it to the generator to act on the pair.
        c.state.write_output(gen::pppoe_account_line(
            {
                .profile = s.field("profile"),
                .user_name = s.field("user_name"),
                .user_password = s.field("user_password"),
                .bind_mac = s.checked("bind_mac"),
                .mac = s.field("mac"),
            },
            family));
    };
}

// Used twice in a batch: once to find out what needs correcting, and again by batch_fields() to
// pick up the corrected state.
gen::ListBoxes list_boxes(const PageState& s) {
    // Filled by position: account digits, account letters, password digits, password letters. All
    // four are the same kind of value, so a swapped pair would go unnoticed by the compiler.
    return {s.checked("account_digits_on"), s.checked("account_letters_on"),
            s.checked("password_digits_on"), s.checked("password_letters_on")};
}

// The corrections stay on the page after the batch.
void correct_list_boxes(PageContext& c) {
    PageState& s = c.state;
    // same_as_account matters to the correction because the password then repeats the random part
    // of the account, and the password boxes have no effect.
    const auto correction = gen::corrected_list_boxes(list_boxes(s), s.checked("same_as_account"));
    // The message only informs. There is no return, so the batch goes on with the corrected boxes.
    if (correction.notice) c.dialogs().message(gen::choose_both_sides_notice);
    // All four boxes are written back, changed or not. This is also how the correction reaches the
    // generator: batch_fields() reads the page again and is not handed the result.
    s.set_checked("account_digits_on", correction.boxes.account_digits_on);
    s.set_checked("account_letters_on", correction.boxes.account_letters_on);
    s.set_checked("password_digits_on", correction.boxes.password_digits_on);
    s.set_checked("password_letters_on", correction.boxes.password_letters_on);
}

// Lengths and count are passed as text. The two lengths cover the random part only: with the
// default prefix of 7 characters, account length 6 and suffix of 8, an account name has 21
// characters. Prefix and suffix travel with their switches, and the four character lists with the
// boxes that select them.
gen::BatchFields batch_fields(const PageState& s) {
    return {
        .use_prefix = s.checked("use_prefix"),
        .prefix = s.field("prefix"),
        .use_suffix = s.checked("use_suffix"),
        .suffix = s.field("suffix"),
        .batch_profile = s.field("batch_profile"),
        .account_length = s.field("account_length"),
        .password_length = s.field("password_length"),
        .batch_count = s.field("batch_count"),
        .boxes = list_boxes(s),
        .account_digits = s.field("account_digits"),
        .account_letters = s.field("account_letters"),
        .password_digits = s.field("password_digits"),
        .password_letters = s.field("password_letters"),
        .same_as_account = s.checked("same_as_account"),
    };
}

// Handler for a random batch. The steps depend on each other: reseed, correct the boxes, read the
// fields, check them, write the script, then log it. A failed check stops before the output and
// the log are touched, but box corrections made by then remain.
Action batch(gen::Family family) {
    return [family](PageContext& c) {
        // Has to come before account_batch(), which draws from this same generator.
        c.env.random.reseed_for_press();
        correct_list_boxes(c);
        // Read after the correction on purpose. Taken earlier, this copy would still hold the old
        // boxes.
        const auto fields = batch_fields(c.state);
        if (const auto problem = gen::batch_problem(fields)) {
            c.dialogs().message(*problem);
            return;
        }
        // The result goes to the output first because the log step reads it back from there.
        c.state.write_output(
            gen::account_batch(fields, family, c.env.random));
        // The left side is tested first, so nothing is appended while the export box is off. The
        // text is converted from UTF-8 to GBK for the log. If appending fails, the user gets an
        // error message, but the script stays on the page and can still be used.
        if (c.state.checked("export_log") &&
            !account_log::append(c.env.run_directory, text::utf8_to_gbk(c.state.output())))
            c.dialogs().message(account_log::not_logged, standard_title, style::icon_error);
    };
}

}  // namespace

// The single-account items are grouped under a title, while the batch items have no section. Both
// halves have their own profile field, "profile" and "batch_profile", and each must name the
// profile set up on the PPPoE server page; the defaults on both pages agree on PPPoE_Profile.
Page pppoe_accounts_page() {
    const std::string single = "添加PPPoE帐号";
    const std::string digits_hint = "(在这里设置将被随机读取到的数字,用逗号隔开)";
    const std::string letters_hint = "(在这里设置将被随机读取到的字母,用逗号隔开)";
    const std::string letters = "Q,W,E,R,T,Y,U,I,O,P,A,S,D,F,G,H,J,K,L,Z,X,C,V,B,N,M";
    // Shared by both length fields. When the password follows the account, its own length is
    // ignored: the defaults then give 6 characters, not 8.
    const std::string length_hint = "(这里不包括前奏及后缀的长度)";
    return make_page(
        {"pppoe_accounts", {"&P.PPPOE", "&A 添加PPPOE帐号(支持批量)"}, "添加PPPOE帐号", "添加PPPoE帐号(支持批量添加)", "编辑框_输出_添加PPPOE帐号",
         {"按钮98", "按钮97", "按钮96", "按钮95"}},
        {
            edit("编辑框_添加PPPOE帐号_模板标识", "profile", "模板标识(与服务器设置时的模板标识一致):",
                 "PPPoE_Profile").required().in(single),
            edit("编辑框_添加PPPOE帐号_用户名", "user_name", "用户名:", "VELMORA").required().in(single),
            edit("编辑框_添加PPPOE帐号_密码", "user_password", "密码:", "QUARTZ59.LMN").required().in(single).beside().secret(),
            check("选择框_添加PPPOE帐号_绑定MAC", "bind_mac", "绑定MAC:", false).in(single),
            edit("编辑框_添加PPPOE帐号_MAC", "mac", "", "00-00-00-00-00").in(single).beside()
                .with_hint("(只允许帐号在这个MAC地址上连接)"),
            button("按钮_tcp_自定义脚本生成2x16", "生成2.9.X系列脚本", single_account(gen::Family::v2_9)).family(gen::Family::v2_9).in(single),
            button("按钮_tcp_自定义脚本生成2x15", "生成3.X系列脚本", single_account(gen::Family::v3)).family(gen::Family::v3).in(single).beside(),
            button("按钮_添加PPPOE帐号_生成6x", "生成6.X系列脚本", single_account(gen::Family::v6)).family(gen::Family::v6).in(single).beside(),
            button("按钮_添加PPPOE帐号_生成7x", "生成7.X系列脚本", single_account(gen::Family::v7)).family(gen::Family::v7).in(single).beside(),

            check("选择框_添加PPPOE帐号_帐号前秦", "use_prefix", "帐号前是否指定前奏", true),
            edit("编辑框_添加PPPOE帐号_帐号前秦", "prefix", "", "VELMORA").beside(),
            check("选择框_添加PPPOE帐号_帐号后缀", "use_suffix", "帐号后是否指定后缀", true).beside(),
            edit("编辑框_添加PPPOE帐号_帐号后缀", "suffix", "", "@velmora").beside()
                .with_hint("(生成的帐号如:VELMORA8K3Q7Z@velmora)"),
            edit("编辑框_添加PPPOE帐号_模板标识二", "batch_profile", "摸板标识(与服务器设置时的模板标识一致):",
                 "PPPoE_Profile").required(),
            edit("编辑框_添加PPPOE帐号_随机密码长度", "password_length", "随机密码长度:", "8").of(ValueKind::number).required()
                .with_hint(length_hint),
            edit("编辑框_添加PPPOE帐号_随机帐号长度", "account_length", "随机帐号长度:", "6").of(ValueKind::number).required().beside()
                .with_hint(length_hint),
            check("选择框_添加PPPOE帐号_数字", "account_digits_on", "帐号中添加数字", true),
            edit("编辑框_添加PPPOE帐号_帐号数字", "account_digits", "", "0,1,2,3,4,5,6,7,8,9").beside()
                .with_hint(digits_hint),
            check("选择框_添加PPPOE帐号_英文", "account_letters_on", "帐号中添加字母", true),
            edit("编辑框_添加PPPOE帐号_帐号英文", "account_letters", "", letters).beside()
                .with_hint(letters_hint),
            check("选择框_添加PPPOE密码_数字一", "password_digits_on", "密码中添加数字", true),
            edit("编辑框_添加PPPOE帐号_密码数字", "password_digits", "", "0,1,2,3,4,5,6,7,8,9").beside()
                .with_hint(digits_hint),
            check("选择框_添加PPPOE密码_英文一", "password_letters_on", "密码中添字母", true),
            edit("编辑框_添加PPPOE帐号_密码英文", "password_letters", "", letters).beside()
                .with_hint(letters_hint),
            check("选择框_添加PPPOE帐号_密码帐号一致", "same_as_account",
                  "密码与帐号随机部分一致(即密码长度为随机帐号长度,此功能被选择时以上两项密码设置无效)", false),
            edit("编辑框_添加PPPOE帐号_每次生成", "batch_count", "此次生成帐号数量:", "10").of(ValueKind::number).required().count()
                .with_hint("(建议每次生成不要多于50个,以免在脚本运行时卡死)"),
            check("选择框_添加PPPOE帐号_是否导出", "export_log",
                  "是否导出当次生成的帐号及密码(保存在程序目录下的Log目录)", true),
            button("按钮_添加PPPOE帐号_自定义脚本生成2x", "生成2.9.X系列脚本", batch(gen::Family::v2_9)).family(gen::Family::v2_9),
            button("按钮_添加PPPOE帐号_自定义脚本生成3x", "生成3.X系列脚本", batch(gen::Family::v3)).family(gen::Family::v3).beside(),
            button("按钮_添加PPPOE帐号_自定义脚本生成6x", "生成6.X系列脚本", batch(gen::Family::v6)).family(gen::Family::v6).beside(),
            button("按钮_添加PPPOE帐号_自定义脚本生成7x", "生成7.X系列脚本", batch(gen::Family::v7)).family(gen::Family::v7).beside(),
        });
}

}  // namespace orvex::pages
